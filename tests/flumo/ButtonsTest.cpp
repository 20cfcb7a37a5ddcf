/*
 * Checks how button effects and pulses change an object's scale, rotation and tint, by calling the
 * pointer handlers directly instead of simulating input. Components are added while the object is
 * inactive, so settings and listeners are in place before activation starts them. The tests then
 * step the world by frames or seconds and read the pose back. Poses that must be restored or
 * frozen are mostly compared exactly, while peaks and swings sampled frame by frame get a
 * tolerance.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Image.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/events/PointerEventData.h"
#include "flumo/buttons/ButtonEffect.h"
#include "flumo/buttons/ButtonUI.h"
#include "flumo/buttons/PulsateProvider.h"
#include "flumo/tween/ScaleProvider.h"
#include "tests/flumo/FlumoTestSupport.h"

namespace FlumoTest {
namespace {

using engine::Color;
using engine::Vector3;
using AnimationType = Flumo::BaseButton::AnimationType;

class ButtonsTest : public FlumoFixture {
protected:
    float ScaleX() const { return object->transform()->localScale().x; }

    // Made without an event system and reused for each call; the handlers are invoked by hand, so
    // nothing has to route it.
    engine::PointerEventData pointer{nullptr};
    engine::GameObject* object = nullptr;
};

TEST_F(ButtonsTest, ButtonEffectSqueezesWhileHeldAndSnapsBackOnRelease) {
    auto* effect = AddInactive<Flumo::ButtonEffect>("Play", object);
    int downs = 0;
    int ups = 0;
    effect->OnPointerDownEvent.AddListener([&] { ++downs; });
    effect->OnPointerUpEvent.AddListener([&] { ++ups; });
    object->SetActive(true);
    world.SetTimeScale(0.0f);  // the press ignores the time scale by default

    effect->OnPointerDown(pointer);
    EXPECT_TRUE(effect->IsPressed());
    EXPECT_EQ(downs, 1);
    world.Step(3);
    // Three frames in, the squeeze has started but not yet reached its end at 0.95, so the release
    // below really interrupts a running tween.
    EXPECT_LT(ScaleX(), 1.0f);
    EXPECT_GT(ScaleX(), 0.95f);
    // Released mid-way: back to the rest pose at once, and it stays there.
    effect->OnPointerUp(pointer);
    EXPECT_FALSE(effect->IsPressed());
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(object->transform()->localScale(), Vector3(1.0f, 1.0f, 1.0f));
    world.Step(10);
    EXPECT_EQ(object->transform()->localScale(), Vector3(1.0f, 1.0f, 1.0f));

    effect->OnPointerDown(pointer);
    world.StepSeconds(0.2f);
    // After 0.2 seconds the squeeze is complete. It acts on x and y and leaves z at 1.
    EXPECT_EQ(object->transform()->localScale(), Vector3(0.95f, 0.95f, 1.0f));
}

TEST_F(ButtonsTest, ButtonEffectOnANonInteractableButtonIgnoresThePressButRestoresOnRelease) {
    auto* button = AddInactive<engine::Button>("Locked", object);
    button->SetInteractable(false);
    auto* effect = object->AddComponent<Flumo::ButtonEffect>();
    int downs = 0;
    effect->OnPointerDownEvent.AddListener([&] { ++downs; });
    object->SetActive(true);
    effect->OnPointerDown(pointer);
    world.StepSeconds(0.2f);
    EXPECT_EQ(downs, 0);
    EXPECT_FALSE(effect->IsPressed());
    EXPECT_EQ(object->transform()->localScale(), Vector3(1.0f, 1.0f, 1.0f));
    // A scale no effect would produce is set by hand, to show that the release writes the rest
    // pose even though the press was ignored.
    object->transform()->SetLocalScale(Vector3(3.0f, 3.0f, 3.0f));
    effect->OnPointerUp(pointer);
    EXPECT_EQ(object->transform()->localScale(), Vector3(1.0f, 1.0f, 1.0f));
}

TEST_F(ButtonsTest, SeveralFlagsRunTogetherAndAreHeldAsOneTween) {
    auto* effect = AddInactive<Flumo::ButtonEffect>("Spin", object);
    // The flags are combined as ints and cast back, because an int does not convert to an enum by
    // itself.
    effect->setting.animationType =
        static_cast<AnimationType>(static_cast<int>(AnimationType::Scale) | static_cast<int>(AnimationType::Rotator));
    object->SetActive(true);
    world.SetTimeScale(0.0f);  // both parts ignore the time scale

    effect->OnPointerDown(pointer);
    world.StepSeconds(0.2f);
    EXPECT_EQ(object->transform()->localScale(), Vector3(0.95f, 0.95f, 1.0f));
    EXPECT_NEAR(object->transform()->localEulerAngles().z, 10.0f, 1e-3f);
    effect->OnPointerUp(pointer);
    // Time runs again for this check, so a leftover tween that follows the time scale would show
    // up as well as one that ignores it.
    world.SetTimeScale(1.0f);
    world.StepSeconds(0.3f);  // nothing of the press runs on after the release
    EXPECT_EQ(object->transform()->localScale(), Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_NEAR(object->transform()->localEulerAngles().z, 0.0f, 1e-3f);

    // A kill mid-way stops every part where it stands.
    effect->OnPointerDown(pointer);
    world.Step(2);
    effect->KillTween();
    const Vector3 scale = object->transform()->localScale();
    const float angle = object->transform()->localEulerAngles().z;
    // Makes sure both parts were under way when killed. At the rest pose the comparison after the
    // wait would hold without proving anything.
    ASSERT_LT(scale.x, 1.0f);
    ASSERT_GT(angle, 0.0f);
    world.StepSeconds(0.2f);
    EXPECT_EQ(object->transform()->localScale(), scale);
    EXPECT_FLOAT_EQ(object->transform()->localEulerAngles().z, angle);
}

TEST_F(ButtonsTest, AButtonThatPopsInRestsAtThePopsEnd) {
    AddInactive<Flumo::ScaleProvider>("Pop", object);  // 0 -> 1, enabled first
    auto* effect = object->AddComponent<Flumo::ButtonEffect>();
    object->SetActive(true);
    // At activation the pop has only begun to grow the object from 0. Had the effect taken the
    // scale of that moment as its rest size, a later release would shrink the button to nothing.
    EXPECT_EQ(effect->defaultSize, Vector3(1.0f, 1.0f, 1.0f));
    world.StepSeconds(0.4f);
    effect->OnPointerDown(pointer);
    world.Step(2);
    effect->OnPointerUp(pointer);
    EXPECT_EQ(object->transform()->localScale(), Vector3(1.0f, 1.0f, 1.0f));
}

TEST_F(ButtonsTest, AButtonEffectDisabledWhileHeldLetsGo) {
    auto* effect = AddInactive<Flumo::ButtonEffect>("Held", object);
    object->SetActive(true);
    effect->OnPointerDown(pointer);
    world.StepSeconds(0.2f);
    ASSERT_EQ(object->transform()->localScale(), Vector3(0.95f, 0.95f, 1.0f));
    // Disabling has to act like a release, since a disabled component may not get the pointer up
    // that would otherwise restore the scale.
    effect->SetEnabled(false);
    EXPECT_FALSE(effect->IsPressed());
    EXPECT_EQ(object->transform()->localScale(), Vector3(1.0f, 1.0f, 1.0f));
    world.StepSeconds(0.2f);
    EXPECT_EQ(object->transform()->localScale(), Vector3(1.0f, 1.0f, 1.0f));
    effect->SetEnabled(true);
    // Enabling again must find the rest size 1, not the squeezed 0.95 from before the disabling.
    EXPECT_EQ(effect->defaultSize, Vector3(1.0f, 1.0f, 1.0f));
}

TEST_F(ButtonsTest, ButtonUITintsAndAnimatesInThreeStages) {
    object = engine::GameObject::CreateUI("Buy", nullptr);
    object->SetActive(false);
    auto* image = object->AddComponent<engine::Image>();
    auto* button = object->AddComponent<Flumo::ButtonUI>();
    int downs = 0;
    button->OnPointerDownEvent.AddListener([&] { ++downs; });
    object->SetActive(true);
    EXPECT_EQ(image->color(), Color(1.0f, 1.0f, 1.0f, 1.0f));

    button->OnPointerDown(pointer);
    button->OnPointerDown(pointer);  // a second press without release is ignored
    EXPECT_EQ(downs, 1);
    // The tint is there right after the call, before any step: red, green and blue drop to 0.83
    // and alpha stays at 1.
    EXPECT_EQ(image->color(), Color(0.83f, 0.83f, 0.83f, 1.0f));
    world.StepSeconds(0.15f);
    EXPECT_NEAR(ScaleX(), 0.95f, 1e-4f);

    button->OnPointerUp(pointer);
    EXPECT_EQ(image->color(), Color(1.0f, 1.0f, 1.0f, 1.0f));
    // Keeps the largest scale seen, since the overshoot to 1.02 is over by the time the loop ends
    // at 1. The wider tolerance allows for frames that fall just beside the peak.
    float peak = 0.0f;
    for (int i = 0; i < 30; ++i) {
        world.Step();
        peak = std::max(peak, ScaleX());
    }
    EXPECT_NEAR(peak, 1.02f, 2e-3f);
    EXPECT_NEAR(ScaleX(), 1.0f, 1e-4f);
    button->OnPointerUp(pointer);  // no press pending: ignored
    EXPECT_NEAR(ScaleX(), 1.0f, 1e-4f);
}

TEST_F(ButtonsTest, ButtonUIWithoutAnImageStillAnimates) {
    auto* button = AddInactive<Flumo::ButtonUI>("Plain", object);
    // Switches off the stage that brings the scale from 1.02 back to 1, so the overshoot becomes
    // the final pose.
    button->NeedSecondUpSetting = false;
    object->SetActive(true);
    button->OnPointerDown(pointer);
    world.StepSeconds(0.15f);
    EXPECT_NEAR(ScaleX(), 0.95f, 1e-4f);
    button->OnPointerUp(pointer);
    world.StepSeconds(0.3f);
    EXPECT_NEAR(ScaleX(), 1.02f, 1e-4f);  // no settle stage
}

struct PulseCase {
    bool oneSided;
    float low;
    float high;
};

class PulsateTest : public ButtonsTest, public ::testing::WithParamInterface<PulseCase> {};

TEST_P(PulsateTest, BreathesWithinItsAmount) {
    const PulseCase c = GetParam();
    auto* pulse = AddInactive<Flumo::PulsateProvider>("Pulse", object);
    pulse->speed = 6.0f;
    pulse->oneSided = c.oneSided;
    object->SetActive(true);
    // Both start beyond any scale the pulse reaches, so the first sample replaces them.
    float low = 10.0f;
    float high = -10.0f;
    for (int i = 0; i < 120; ++i) {
        world.Step();
        low = std::min(low, ScaleX());
        high = std::max(high, ScaleX());
    }
    EXPECT_NEAR(low, c.low, 0.01f);
    EXPECT_NEAR(high, c.high, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Sides, PulsateTest,
                         ::testing::Values(PulseCase{true, 1.0f, 1.1f}, PulseCase{false, 0.9f, 1.1f}));

TEST_F(ButtonsTest, PulseWaitsForThePopInBesideIt) {
    auto* pop = AddInactive<Flumo::ScaleProvider>("Pulse", object);
    pop->settings.duration = 0.3f;
    pop->settings.delay = 0.2f;
    auto* pulse = object->AddComponent<Flumo::PulsateProvider>();
    pulse->speed = 6.0f;
    object->SetActive(true);
    world.StepSeconds(0.35f);
    // With a delay of 0.2 and a duration of 0.3 seconds, the pop is halfway at 0.35.
    EXPECT_LT(ScaleX(), 0.8f);  // still popping in
    float low = 10.0f;
    float high = -10.0f;
    // Takes the time to 0.6 seconds, past the pop's end at 0.5. Sampling earlier would record the
    // small scales of the pop as the pulse's low point.
    world.StepSeconds(0.25f);
    for (int i = 0; i < 90; ++i) {
        world.Step();
        low = std::min(low, ScaleX());
        high = std::max(high, ScaleX());
    }
    EXPECT_NEAR(low, 0.9f, 0.01f);
    EXPECT_NEAR(high, 1.1f, 0.01f);
}

TEST_F(ButtonsTest, HoldingTheButtonEffectHoldsThePulse) {
    auto* effect = AddInactive<Flumo::ButtonEffect>("Pulse", object);
    auto* pulse = object->AddComponent<Flumo::PulsateProvider>();
    pulse->speed = 6.0f;
    object->SetActive(true);
    // Lets the pulse get going, so the press has a moving scale to take over.
    world.Step(10);
    effect->OnPointerDown(pointer);
    world.StepSeconds(0.3f);
    // Read after the squeeze has had time to finish. Exact equality 0.3 seconds later shows that
    // the pulse writes nothing while the button is held.
    const Vector3 held = object->transform()->localScale();
    world.StepSeconds(0.3f);
    EXPECT_EQ(object->transform()->localScale(), held);
    effect->OnPointerUp(pointer);
    world.Step(5);
    EXPECT_NE(object->transform()->localScale(), held);
}

}  // namespace
}  // namespace FlumoTest
