/*
 * Exercises the life cycle that tween providers share: play, backwards play, stop, preview, rewind
 * and settings. A canvas-group fade stands in for the providers, because its alpha shows directly
 * how far the tween has come. Each test changes settings while the object is inactive or before
 * Play, then steps the world and compares alpha and the completion count. The last test repeats
 * the timing check on a provider that has no value to animate.
 */
#include <gtest/gtest.h>

#include <any>
#include <limits>

#include "engine/math/AnimationCurve.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "flumo/tween/CanvasGroupProvider.h"
#include "flumo/tween/EventProvider.h"
#include "tests/flumo/FlumoTestSupport.h"

namespace FlumoTest {
namespace {

// The shared play, backwards-play, stop and preview life cycle, seen through
// the canvas-group fade (0 -> 1 over 1 s, linear).
class TweenBaseProviderTest : public FlumoFixture {
protected:
    // The object stays inactive here, so a test can still change settings before the first enable
    // plays the fade. Alpha 0.7 is neither the start value 0 nor the end value 1, which makes a
    // restored value easy to tell from a tweened one. With the linear ease, alpha equals the
    // elapsed share of the duration.
    void SetUp() override {
        provider = AddInactive<Flumo::CanvasGroupProvider>("Fader", object);
        group = object->AddComponent<engine::CanvasGroup>();
        group->SetAlpha(0.7f);
        provider->settings.ease = engine::Ease::Linear;
        provider->settings.eventCompleted.AddListener([this] { ++completed; });
    }
    float Alpha() const { return group->alpha(); }

    engine::GameObject* object = nullptr;
    engine::CanvasGroup* group = nullptr;
    Flumo::CanvasGroupProvider* provider = nullptr;
    int completed = 0;
};

TEST_F(TweenBaseProviderTest, EnablingPlaysForwardToTheEndAndCompletesOnce) {
    object->SetActive(true);
    // No step has run yet, so this 0 comes from the enable itself and not from an update.
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);  // the start value applies at once
    EXPECT_TRUE(provider->IsPlaying());
    world.StepSeconds(0.5f);
    EXPECT_NEAR(Alpha(), 0.5f, 0.03f);
    world.StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(provider->IsPlaying());
    // One more second shows that a finished tween does not complete a second time.
    world.StepSeconds(1.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenBaseProviderTest, WithoutPlayOnEnableNothingMovesUntilPlay) {
    provider->settings.playOnEnable = false;
    object->SetActive(true);
    world.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(Alpha(), 0.7f);
    EXPECT_FALSE(provider->Tweener().IsActive());
    // An explicit Play still works with the enable trigger off, and begins from 0 and not from the
    // current 0.7.
    provider->Play();
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    world.StepSeconds(1.1f);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
}

TEST_F(TweenBaseProviderTest, BackwardsJumpsToTheEndAndRunsBackAfterTheDelay) {
    provider->settings.playOnEnable = false;
    provider->settings.delay = 0.5f;
    object->SetActive(true);
    // The end value applies at once and the delay counts only for the movement. The run lasts from
    // 0.5 s to 1.5 s, so the checks at 0.4, 1.0 and 1.6 s fall in the delay, halfway and past the
    // end.
    provider->PlayBackwards();
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    world.StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);  // still waiting out the delay
    world.StepSeconds(0.6f);
    EXPECT_NEAR(Alpha(), 0.5f, 0.05f);
    world.StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenBaseProviderTest, SettingsDirectionMakesPlayRunBackwards) {
    provider->settings.isPlayBackwards = true;
    object->SetActive(true);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    world.StepSeconds(1.1f);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
}

TEST_F(TweenBaseProviderTest, StopKillsWithoutCompletingAndRestoresTheCapturedValue) {
    object->SetActive(true);
    world.StepSeconds(0.5f);
    // Stop writes back the alpha captured when the play began, 0.7, and empties the target
    // reference. The extra second afterwards would reveal a tween that was still running.
    provider->Stop();
    EXPECT_FLOAT_EQ(Alpha(), 0.7f);
    EXPECT_FALSE(provider->Tweener().IsActive());
    EXPECT_TRUE(provider->target.IsNull());
    world.StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(Alpha(), 0.7f);
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenBaseProviderTest, DisablingMidwayRestoresTheValueFromBeforeThePlay) {
    object->SetActive(true);
    world.StepSeconds(0.3f);
    // Disabling takes the same way out as Stop: the captured value returns and no completion
    // fires.
    object->SetActive(false);
    EXPECT_FLOAT_EQ(Alpha(), 0.7f);
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenBaseProviderTest, PlayingAgainRestartsFromTheStartWithoutFiringTheFirstCompletion) {
    object->SetActive(true);
    world.StepSeconds(0.5f);
    provider->Play();
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    // Together with the first half second this reaches the time at which the first tween would
    // have ended, so a count of 0 also shows that the replay killed it.
    world.StepSeconds(0.5f);
    EXPECT_NEAR(Alpha(), 0.5f, 0.03f);
    EXPECT_EQ(completed, 0);
    // The value to restore is still the one from before the first play, not
    // the mid-way value the second play replaced.
    provider->Stop();
    EXPECT_FLOAT_EQ(Alpha(), 0.7f);
}

TEST_F(TweenBaseProviderTest, ControlsOnAFreedTweenDoNothing) {
    object->SetActive(true);
    world.StepSeconds(1.1f);
    ASSERT_FLOAT_EQ(Alpha(), 1.0f);
    // The tween was freed on completion. Alpha 0.25 is a marker that no control would produce by
    // chance: a control that still wrote the start, the middle, the end or the captured value
    // would change it.
    group->SetAlpha(0.25f);
    provider->Rewind();
    provider->Preview(0.5f);
    provider->PreviewPercent(0.5f);
    provider->Pause();
    provider->Resume();
    provider->Restart();
    provider->Kill();
    EXPECT_FLOAT_EQ(Alpha(), 0.25f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenBaseProviderTest, PreviewPercentCoversEveryLoopAndClamps) {
    provider->settings.playOnEnable = false;
    provider->settings.loopcount = 2;
    object->SetActive(true);
    provider->Play();
    // Percent spans the whole run: 0.25 of 2 s is 0.5 s, alpha 0.5. Preview takes seconds instead,
    // so 1.25 lands 0.25 s into the second loop, which starts again from 0.
    provider->PreviewPercent(0.25f);  // half of the first of two 1 s loops
    EXPECT_NEAR(Alpha(), 0.5f, 1e-4f);
    provider->Preview(1.25f);         // a quarter into the second loop
    EXPECT_NEAR(Alpha(), 0.25f, 1e-4f);
    world.StepSeconds(0.5f);          // a preview does not play
    EXPECT_NEAR(Alpha(), 0.25f, 1e-4f);
    provider->PreviewPercent(1.5f);   // the end of the last loop
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
}

TEST_F(TweenBaseProviderTest, PreviewPercentOfEndlessLoopsPreviewsWithinOneLoop) {
    provider->settings.playOnEnable = false;
    provider->settings.loopcount = -1;
    object->SetActive(true);
    provider->Play();
    // An endless run has no total length to take a share of, so the percentage applies to one loop
    // of 1 s. A NaN falls back to the start of the loop.
    provider->PreviewPercent(0.25f);
    EXPECT_NEAR(Alpha(), 0.25f, 1e-4f);
    provider->PreviewPercent(0.75f);
    EXPECT_NEAR(Alpha(), 0.75f, 1e-4f);
    provider->PreviewPercent(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
}

TEST_F(TweenBaseProviderTest, RewindGoesBackToTheStartPaused) {
    provider->settings.setAutoKill = false;
    object->SetActive(true);
    world.StepSeconds(0.5f);
    // Unlike Stop, Rewind goes to the tween's start value 0 and not to the captured 0.7, and it
    // keeps the tween, so Resume can run it to the end.
    provider->Rewind();
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    world.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    provider->Resume();
    world.StepSeconds(1.1f);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
}

TEST_F(TweenBaseProviderTest, UnscaledTimeRunsWhileTheGameIsPaused) {
    world.SetTimeScale(0.0f);
    provider->settings.useUnscaledTime = true;
    object->SetActive(true);
    world.StepSeconds(1.1f);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);

    // The time setting is read when a play begins, so it takes a new Play to apply it. With the
    // time scale at 0 the scaled tween shows its start value and then stands still.
    provider->settings.useUnscaledTime = false;
    provider->Play();
    world.StepSeconds(1.1f);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
}

TEST_F(TweenBaseProviderTest, CurveModeEasesByTheCurveAndAnEmptyCurveKeepsTheEase) {
    provider->settings.playOnEnable = false;
    provider->settings.ease = engine::Ease::InQuad;
    object->SetActive(true);

    // The midpoint tells the two modes apart: the straight curve gives 0.5, while InQuad gives 0.5
    // * 0.5 = 0.25. An empty curve has nothing to evaluate, so the second play falls back to the
    // ease.
    provider->settings.typeAnim = Flumo::TweenSettings::TypeAnim::Curve;
    provider->settings.curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    provider->Play();
    provider->Preview(0.5f);
    EXPECT_NEAR(Alpha(), 0.5f, 1e-3f);

    provider->settings.curve = engine::AnimationCurve();
    provider->Play();
    provider->Preview(0.5f);
    EXPECT_NEAR(Alpha(), 0.25f, 1e-3f);
}

TEST_F(TweenBaseProviderTest, InitFromManagerWritesTheFourSharedSettings) {
    provider->InitFromMG(false, false, engine::UpdateType::Late, true);
    EXPECT_FALSE(provider->settings.playOnEnable);
    EXPECT_FALSE(provider->settings.setAutoKill);
    EXPECT_EQ(provider->settings.updateType, engine::UpdateType::Late);
    EXPECT_TRUE(provider->settings.useUnscaledTime);
    EXPECT_FLOAT_EQ(provider->GetDuration(), 1.0f);
    // The values travel as std::any, and any_cast needs the exact type: anything but float would
    // throw here.
    EXPECT_FLOAT_EQ(std::any_cast<float>(provider->GetStartValue()), 0.0f);
    EXPECT_FLOAT_EQ(std::any_cast<float>(provider->GetEndValue()), 1.0f);
}

TEST_F(TweenBaseProviderTest, RootFallsBackToTheOwnTransformButRectRootDoesNot) {
    EXPECT_EQ(provider->RootTransform(), object->transform());
    // A rect root has to be assigned. Code that uses it must be ready for null, even on a UI
    // object whose own transform would fit.
    EXPECT_EQ(provider->RootRectTransform(), nullptr);
    engine::GameObject* other = engine::GameObject::CreateUI("Other", nullptr);
    provider->settings.root = engine::Ref<engine::Transform>(other->transform());
    EXPECT_EQ(provider->RootTransform(), other->transform());
    EXPECT_EQ(static_cast<engine::Transform*>(provider->RootRectTransform()), other->transform());
}

TEST_F(TweenBaseProviderTest, DestroyingTheObjectStopsTheTween) {
    object->SetActive(true);
    world.Step();
    // The count covers the whole engine, so 0 also rules out a tween left running without its
    // object.
    engine::Object::Destroy(object);
    world.Step();
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
    EXPECT_EQ(completed, 0);
}

TEST(EventProviderTest, FiresItsCompletionAfterDelayAndDuration) {
    // This test does not use the fixture, so it builds its own world, and does so before the first
    // object is created.
    engine::testing::World world;
    engine::GameObject* object = engine::GameObject::Create("Event");
    object->SetActive(false);
    auto* provider = object->AddComponent<Flumo::EventProvider>();
    provider->settings.delay = 0.25f;
    provider->settings.duration = 0.5f;
    int fired = 0;
    provider->settings.eventCompleted.AddListener([&] { ++fired; });
    object->SetActive(true);
    // The completion is due at 0.25 + 0.5 = 0.75 s. At 0.6 s the duration alone would have passed
    // but not delay and duration together; at 0.85 s both have.
    world.StepSeconds(0.6f);
    EXPECT_EQ(fired, 0);
    world.StepSeconds(0.25f);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(provider->GetStartValue().has_value());
}

}  // namespace
}  // namespace FlumoTest
