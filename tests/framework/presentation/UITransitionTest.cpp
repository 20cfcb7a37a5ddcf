/*
 * Tests the opening and closing transitions of screens by moving a test clock. Open or Hide on a
 * view starts the configured slide, scale, fade or animation; the test then steps some frames and
 * reads the target's position, scale or alpha, the active flag and the counts of finished openings
 * and closings. Ten steps are 0.125 s, and a tweened transition here takes 0.25 s, so 10 steps are
 * halfway and 20 the end. Tweens run in real time unless a view is told otherwise, while animation
 * clips follow the game's time scale.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Animation.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/presentation/UITransition.h"
#include "framework/presentation/View.h"
#include "tests/framework/presentation/PresentationTestSupport.h"

namespace PresentationTest {
namespace {

using Kivo::TransitionType;

class UITransitionTest : public RootFixture {
protected:
    // A 1080 x 1920 screen under the container with a transition on its own
    // object, initialised by the root, counting its after-open and
    // after-close events.
    Kivo::View* MakeScreen(const std::string& name, TransitionType opening, TransitionType closing) {
        engine::GameObject* object = engine::GameObject::CreateUI(name, scene.container);
        static_cast<engine::RectTransform*>(object->transform())->SetSizeDelta(engine::Vector2(1080.0f, 1920.0f));
        // Inactive before the components are added, so the screen starts out closed and it takes
        // Open to show it.
        object->SetActive(false);
        auto* transition = object->AddComponent<Kivo::UITransition>();
        transition->openingTweenSettings().transition = opening;
        transition->closingTweenSettings().transition = closing;
        Kivo::View* view = object->AddComponent<Kivo::View>();
        // Comes after the transition has been added and configured, so the view has it at hand
        // when it is initialised; tests use view->uiTransition() right after this method returns.
        view->Initialize(root);
        view->EventAfterOpened.AddListener([this] { ++opened; });
        view->EventAfterClosed.AddListener([this] { ++closed; });
        return view;
    }
    // Asks the transition which rectangle it moves, so the same checks work for a screen with a
    // separate content child, such as the "Container" of the slide screen.
    static engine::RectTransform* Target(Kivo::View* view) { return view->uiTransition()->TargetRectTransform(); }
    static float X(Kivo::View* view) { return Target(view)->anchoredPosition().x; }

    // Shared by the screens that a test makes with MakeScreen, so with two screens the counters
    // hold the sum of both.
    int opened = 0;
    int closed = 0;
};

TEST_F(UITransitionTest, SlideRightOpensInRealTimeWhileTheGameIsPaused) {
    Preload({kSlideScreenPath});
    // Stops the game clock before opening; the slide must still advance on real time.
    world.SetTimeScale(0.0f);
    auto* screen = root->Open<SlideScreen>();
    ASSERT_NE(screen, nullptr);
    int completions = 0;
    screen->EventAfterOpened.AddListener([&] { ++completions; });
    EXPECT_EQ(Target(screen)->name(), "Container");
    // Holds before any step: Open itself puts the content at its starting place, so it is not seen
    // at rest for a frame.
    EXPECT_FLOAT_EQ(X(screen), -1080.0f);

    world.Step(10);  // 0.125 s of real time
    // Half of the way from -1080 to 0. The tolerance, 1080 / 20 = 54, is the distance covered in
    // one frame.
    EXPECT_NEAR(X(screen), -540.0f, 1080.0f / 20.0f);
    EXPECT_EQ(completions, 0);

    world.Step(10);  // 0.25 s
    EXPECT_FLOAT_EQ(X(screen), 0.0f);
    EXPECT_EQ(completions, 1);
    // Steps well past the end to show that the completion event is not raised a second time.
    world.Step(40);
    EXPECT_EQ(completions, 1);
}

TEST_F(UITransitionTest, ScaledTransitionsWaitForTheGameClock) {
    Kivo::View* view = MakeScreen("Scaled", TransitionType::SlideRight, TransitionType::None);
    view->uiTransition()->runIgnoreTimeScale = false;
    world.SetTimeScale(0.0f);
    view->Open();
    // Forty frames are twice the length of the slide, yet with the clock stopped the screen must
    // still be at its start.
    world.Step(40);
    EXPECT_FLOAT_EQ(X(view), -1080.0f);
    EXPECT_EQ(opened, 0);
    world.SetTimeScale(1.0f);
    // A little more than the 0.25 s a transition takes, so it has ended whatever the rounding of
    // frames.
    world.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(X(view), 0.0f);
    EXPECT_EQ(opened, 1);
}

// Expected positions for one direction: at the moment of opening, and 10 frames into closing.
// SlideRight enters from x = -1080, rests at 0 and leaves towards +1080, so it is at +540 halfway.
struct SlideCase {
    TransitionType kind;
    engine::Vector2 openStart;
    engine::Vector2 closeHalfway;
};

class UITransitionSlideTest : public UITransitionTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(UITransitionSlideTest, EntersFromTheOppositeSideAndLeavesTowardsTheNamedOne) {
    const SlideCase& c = GetParam();
    Kivo::View* view = MakeScreen("Slide", c.kind, c.kind);
    view->Open();
    EXPECT_EQ(Target(view)->anchoredPosition(), c.openStart);
    world.StepSeconds(0.3f);
    EXPECT_EQ(Target(view)->anchoredPosition(), engine::Vector2(0.0f, 0.0f));

    view->Hide();
    world.Step(10);
    const engine::Vector2 halfway = Target(view)->anchoredPosition();
    // The tolerances are slightly more than one frame of travel: 1080 / 20 = 54 across and 1920 /
    // 20 = 96 upwards or downwards.
    EXPECT_NEAR(halfway.x, c.closeHalfway.x, 60.0f);
    EXPECT_NEAR(halfway.y, c.closeHalfway.y, 100.0f);
    world.StepSeconds(0.3f);
    EXPECT_FALSE(view->gameObject()->activeSelf());
    // Left at rest for the next opening.
    EXPECT_EQ(Target(view)->anchoredPosition(), engine::Vector2(0.0f, 0.0f));
    EXPECT_EQ(closed, 1);
}

// Upwards is positive y: SlideUp starts a full height below, at -1920, and passes +960 on its way
// out.
INSTANTIATE_TEST_SUITE_P(
    Sides, UITransitionSlideTest,
    ::testing::Values(SlideCase{TransitionType::SlideRight, {-1080.0f, 0.0f}, {540.0f, 0.0f}},
                      SlideCase{TransitionType::SlideLeft, {1080.0f, 0.0f}, {-540.0f, 0.0f}},
                      SlideCase{TransitionType::SlideUp, {0.0f, -1920.0f}, {0.0f, 960.0f}},
                      SlideCase{TransitionType::SlideDown, {0.0f, 1920.0f}, {0.0f, -960.0f}}));

TEST_F(UITransitionTest, EaseSettingsShapeTheTween) {
    Kivo::View* linear = MakeScreen("Linear", TransitionType::SlideRight, TransitionType::None);
    Kivo::View* eased = MakeScreen("Eased", TransitionType::SlideRight, TransitionType::None);
    eased->uiTransition()->openingTweenSettings().useEase = true;
    eased->uiTransition()->openingTweenSettings().ease = engine::Ease::InQuad;
    linear->Open();
    eased->Open();
    world.Step(10);
    EXPECT_NEAR(X(linear), -540.0f, 60.0f);
    // At half the time InQuad has covered 0.5 x 0.5 = 0.25 of the way: -1080 + 270 = -810, against
    // -540 for the linear one.
    EXPECT_NEAR(X(eased), -810.0f, 60.0f);
}

TEST_F(UITransitionTest, ClosingWithScaleEndsAtZeroThenRestoresScaleOne) {
    Kivo::View* view = MakeScreen("Shrink", TransitionType::None, TransitionType::Scale);
    view->Open();
    // Without an opening transition the after-open event is raised within Open, so no step is
    // needed.
    EXPECT_EQ(opened, 1);
    view->Hide();
    // The object has to stay active while the closing runs, or the shrinking would not be visible.
    EXPECT_TRUE(view->gameObject()->activeSelf());
    world.Step(10);
    EXPECT_NEAR(Target(view)->localScale().x, 0.5f, 0.06f);
    // Frame 19 of 20: the scale is about 1 - 19 / 20 = 0.05, and the close has not yet been
    // reported. The two steps below go past the end.
    world.Step(9);
    EXPECT_LT(Target(view)->localScale().x, 0.1f);
    EXPECT_EQ(closed, 0);
    world.Step(2);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(view->gameObject()->activeSelf());
    // Put back after the object is hidden; otherwise the next opening, which has no scale
    // transition, would show a screen of size zero.
    EXPECT_EQ(Target(view)->localScale(), engine::Vector3(1.0f, 1.0f, 1.0f));
}

TEST_F(UITransitionTest, OpeningWithScaleStartsAtInitScale) {
    Kivo::View* view = MakeScreen("Grow", TransitionType::Scale, TransitionType::None);
    view->uiTransition()->openingTweenSettings().initScale = engine::Vector3(0.5f, 0.5f, 0.5f);
    view->Open();
    // The starting scale is applied by Open itself, before the first step.
    EXPECT_EQ(Target(view)->localScale(), engine::Vector3(0.5f, 0.5f, 0.5f));
    world.StepSeconds(0.3f);
    EXPECT_EQ(Target(view)->localScale(), engine::Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(opened, 1);
}

TEST_F(UITransitionTest, OpeningDuringAClosingTransitionCancelsTheClose) {
    Kivo::View* view = MakeScreen("Back", TransitionType::SlideRight, TransitionType::SlideRight);
    view->Open();
    world.StepSeconds(0.3f);
    view->Hide();
    // A quarter of the way into the closing slide, so its completion is still pending when the
    // screen is opened again.
    world.Step(5);
    view->Open();
    // Far longer than the rest of the close, so a tween that had survived would have hidden the
    // screen and raised its event by now.
    world.StepSeconds(1.0f);
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(view->IsShowing());
    EXPECT_TRUE(view->gameObject()->activeSelf());
    // The first opening and the reopening both ran to their end.
    EXPECT_EQ(opened, 2);
}

TEST_F(UITransitionTest, AFadeWithoutCanvasGroupAddsOneAndCompletesAtOnce) {
    Kivo::View* view = MakeScreen("Faded", TransitionType::Fade, TransitionType::Fade);
    ASSERT_EQ(view->GetComponent<engine::CanvasGroup>(), nullptr);
    view->Open();
    EXPECT_TRUE(world.logs().Contains("[Kivo] _canvasGroup not add to component => Faded"));
    // With no CanvasGroup to fade, the opening is reported within Open, before any step. The group
    // added on the way is the one later fades use.
    EXPECT_EQ(opened, 1);
    auto* group = view->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(view->uiTransition()->canvasGroup(), group);

    // From now on it fades.
    view->Hide();
    world.Step(10);
    // Halfway from 1 to 0. One frame changes the alpha by 0.05, which the tolerance just covers.
    EXPECT_NEAR(group->alpha(), 0.5f, 0.06f);
    world.StepSeconds(0.3f);
    EXPECT_EQ(closed, 1);
    // Back to opaque once the screen is closed, while the next Open sets 0 at once to begin its
    // fade.
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    view->Open();
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
}

TEST_F(UITransitionTest, CloseImmediatelyStopsOnlyItsOwnTweens) {
    Kivo::View* first = MakeScreen("First", TransitionType::SlideRight, TransitionType::SlideRight);
    Kivo::View* second = MakeScreen("Second", TransitionType::SlideRight, TransitionType::SlideRight);
    engine::GameObject* other = engine::GameObject::Create("Other");
    bool otherDone = false;
    // A tween that belongs to neither screen and also lasts 0.25 s. It is still running when the
    // first screen is closed, so a call that stopped tweens in general would leave it short of 10.
    engine::Tweens::To(
        engine::Ref<engine::Object>(other), [other] { return other->transform()->localPosition().x; },
        [other](float x) { other->transform()->SetLocalPosition(engine::Vector3(x, 0.0f, 0.0f)); }, 10.0f, 0.25f)
        .OnComplete([&] { otherDone = true; });
    first->Open();
    second->Open();
    world.Step(5);

    first->CloseImmediately();
    EXPECT_FALSE(first->gameObject()->activeSelf());
    // Brought to rest within the call, without a step, although the slide had covered only a
    // quarter of its way.
    EXPECT_EQ(X(first), 0.0f);
    world.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(X(second), 0.0f);
    EXPECT_EQ(opened, 1);  // the second screen's opening completed; the first one's was cancelled
    EXPECT_TRUE(otherDone);
    EXPECT_FLOAT_EQ(other->transform()->localPosition().x, 10.0f);
}

class UITransitionAnimationTest : public UITransitionTest {
protected:
    // A screen whose closing plays a one-second legacy clip.
    Kivo::View* MakeAnimatedScreen() {
        Kivo::View* view = MakeScreen("Animated", TransitionType::None, TransitionType::Animation);
        auto* animation = view->gameObject()->AddComponent<engine::Animation>();
        // Keeps the clip from starting by itself, so that only the closing transition sets it
        // going.
        animation->playAutomatically = false;
        engine::AnimationClip clip;
        clip.name = "Close";
        clip.length = 1.0f;
        // Halves the width over one second. The tests measure the clip's length, not this value.
        clip.SetCurve("", engine::AnimatedProperty::LocalScaleX, engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.5f));
        animation->SetClip(clip);
        // The setting takes the Animation component that holds the clip, not the clip itself.
        view->uiTransition()->closingTweenSettings().animationClip = animation;
        return view;
    }
};

TEST_F(UITransitionAnimationTest, TheAnimationKindClosesAfterTheClipInScaledTime) {
    Kivo::View* view = MakeAnimatedScreen();
    view->Open();
    view->Hide();
    // 0.9 s and then 1.1 s enclose the end of the one-second clip, so both closing too early and
    // closing too late are noticed.
    world.StepSeconds(0.9f);
    EXPECT_TRUE(view->gameObject()->activeSelf());
    EXPECT_EQ(closed, 0);
    world.StepSeconds(0.2f);
    EXPECT_FALSE(view->gameObject()->activeSelf());
    EXPECT_EQ(closed, 1);
}

TEST_F(UITransitionAnimationTest, TheAnimationKindDoesNotEndWhileThePauseLasts) {
    Kivo::View* view = MakeAnimatedScreen();
    view->Open();
    world.SetTimeScale(0.0f);
    view->Hide();
    // Three times the clip's length. Unlike the tweened slides, which go on during a pause, this
    // close has to wait for the game clock.
    world.StepSeconds(3.0f);
    EXPECT_TRUE(view->gameObject()->activeSelf());
    world.SetTimeScale(1.0f);
    world.StepSeconds(1.1f);
    EXPECT_FALSE(view->gameObject()->activeSelf());
}

TEST_F(UITransitionAnimationTest, AScreenReopenedDuringItsAnimatedCloseStaysOpen) {
    Kivo::View* view = MakeAnimatedScreen();
    view->Open();
    view->Hide();
    // Half of the clip has played. The two seconds after reopening go past the moment when the old
    // close would have ended.
    world.StepSeconds(0.5f);
    view->Open();
    world.StepSeconds(2.0f);
    EXPECT_TRUE(view->IsShowing());
    EXPECT_TRUE(view->gameObject()->activeSelf());
    EXPECT_EQ(closed, 0);
    // It still closes normally afterwards.
    view->Hide();
    world.StepSeconds(1.1f);
    EXPECT_FALSE(view->gameObject()->activeSelf());
    // Counts this second close alone; the interrupted one never raised the event.
    EXPECT_EQ(closed, 1);
}

TEST_F(UITransitionTest, AutoRefContentPrefersTheChildNamedContainer) {
    Kivo::View* view = MakeScreen("Framed", TransitionType::None, TransitionType::None);
    Kivo::UITransition* transition = view->uiTransition();
    // Each call decides afresh and overwrites the previous choice: nothing without children, then
    // the child "Background", then "Container" although it was added later and contentUI was
    // already set.
    transition->AutoRefContent();
    EXPECT_EQ(transition->contentUI.Get(), nullptr);  // no child yet
    engine::GameObject* first = engine::GameObject::CreateUI("Background", view->transform());
    transition->AutoRefContent();
    EXPECT_EQ(transition->contentUI.Get(), first->transform());
    engine::GameObject* container = engine::GameObject::CreateUI("Container", view->transform());
    transition->AutoRefContent();
    EXPECT_EQ(transition->contentUI.Get(), container->transform());
}

} // namespace
} // namespace PresentationTest
