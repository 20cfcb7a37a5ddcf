/*
 * Covers the small helpers the game shares: the play clock, level formatting, the toasts for a
 * failed reward ad, skins and animations on a rig, the vibration pulse and the spin tween. Each
 * fixture owns a test world, and time moves only when a test steps it, so clock and tween results
 * can be compared with worked-out values. The rig tests use the shipped "Skeletons/char" data, so
 * its skin and animation names must exist.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/outside/HapticsService.h"
#include "engine/platform/Prefs.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/Skin.h"
#include "engine/skeleton/UISkeleton.h"
#include "engine/skeleton/WorldSkeleton.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/core/GameUtility.h"
#include "game/core/GameUtils.h"
#include "game/core/RigUtility.h"
#include "game/core/TrackingData.h"
#include "game/screens/NotificationUI.h"
#include "tests/game/GameTestSupport.h"

namespace {

using Game::RigUtility;
using Game::TrackingData;
using engine::outside::HapticsService;
using engine::outside::RecordingHaptics;

class TrackingDataTest : public ::testing::Test {
protected:
    // Frames of at most a quarter second, so every span is exact in ticks.
    void Pass(float seconds) {
        // The strict comparison leaves a last frame longer than zero for any positive span. A span
        // of 0.5 runs as two frames of 0.25, and 2.49 as nine of 0.25 and one of about 0.24.
        while (seconds > 0.25f) {
            world.StepFrame(0.25f);
            seconds -= 0.25f;
        }
        world.StepFrame(seconds);
    }

    engine::testing::World world;
};

TEST_F(TrackingDataTest, ThePlayClockRoundsHalvesToEven) {
    // The halves tell the rounding rules apart: 2.5 gives 2, where rounding up would give 3, and
    // 3.5 gives 4, where cutting off would give 3. The 2.49 shows that other values go to the
    // nearest whole.
    for (auto [seconds, whole] : {std::pair{2.5f, 2}, std::pair{3.5f, 4}, std::pair{0.5f, 0}, std::pair{1.5f, 2},
                                  std::pair{2.49f, 2}}) {
        // Moves the start to the current time, so the seconds of earlier cases do not add up in
        // this one.
        TrackingData::ResetTracking();
        EXPECT_EQ(TrackingData::Time(), engine::Time::time());
        Pass(seconds);
        EXPECT_EQ(TrackingData::TimePlay(), whole) << seconds;
    }
}

TEST_F(TrackingDataTest, PausedTimeDoesNotCount) {
    TrackingData::ResetTracking();
    Pass(1.0f);
    // At scale zero the five seconds add nothing, so the total is 1 + 0 + 1 = 2. A clock on real
    // time would read 7.
    world.SetTimeScale(0.0f);
    Pass(5.0f);
    world.SetTimeScale(1.0f);
    Pass(1.0f);
    EXPECT_EQ(TrackingData::TimePlay(), 2);
}

// Shorter numbers are filled with zeros from the left, and a longer one such as 12345 is not cut.
TEST(TrackingData, LevelsHaveAtLeastFourDigits) {
    EXPECT_EQ(TrackingData::FormatLevel(7, 0), "0007");
    EXPECT_EQ(TrackingData::FormatLevel(12, 0), "0012");
    EXPECT_EQ(TrackingData::FormatLevel(12345, 3), "12345");
}

class RewardToastTest : public GameTest::GameSceneFixture {};

// Each pass must leave no toast behind, because the next one expects to find exactly one. The last
// two statuses share a message.
TEST_F(RewardToastTest, EachStatusOpensOneToastWithItsMessage) {
    struct Case {
        Ovix::AdShowStatus status;
        std::string message;
    };
    const Case cases[] = {
        {Ovix::AdShowStatus::NoInternet, "You're offline! Connect to the internet to load your reward"},
        {Ovix::AdShowStatus::ShowOk, "Please watch the entire video to receive your reward"},
        {Ovix::AdShowStatus::AdExpired, "No ads at the moment. Please wait a few seconds and try again!"},
        {Ovix::AdShowStatus::NoMediation, "No ads at the moment. Please wait a few seconds and try again!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Game::GameUtils::ShowNotiRewardAdFailed(c.status);

        std::vector<Game::NotificationUI*> toasts = engine::Object::FindObjectsOfType<Game::NotificationUI>();
        ASSERT_EQ(toasts.size(), 1u);
        EXPECT_EQ(toasts[0]->timeHide, 2.5f);
        ASSERT_TRUE(toasts[0]->message);
        EXPECT_EQ(toasts[0]->message->GetComponent<engine::Text>()->text(), c.message);
        // Checks both sides of the 2.5 second lifetime: still there at 2.4, gone by 2.6.
        world.StepSeconds(2.4f);
        EXPECT_EQ(engine::Object::FindObjectsOfType<Game::NotificationUI>().size(), 1u);
        world.StepSeconds(0.2f);
        EXPECT_TRUE(engine::Object::FindObjectsOfType<Game::NotificationUI>().empty());
    }
}

// Builds a world-space rig whose skin, pose and animation the tests then change through
// RigUtility.
class RigUtilityTest : public ::testing::Test {
protected:
    RigUtilityTest() {
        engine::GameObject* go = engine::GameObject::Create("Cat");
        // The object is switched off while the rig gets its data path and switched on afterwards,
        // so the path is already set when the object goes live.
        go->SetActive(false);
        rig = go->AddComponent<engine::WorldSkeleton>();
        rig->SetSkeletonDataPath("Skeletons/char");
        go->SetActive(true);
    }

    engine::Skeleton& skeleton() { return *rig->skeleton(); }
    // Gives the sprite in the hat slot, or an empty string if the slot is missing or bare. The
    // tests use it to see which of several hats ended up worn.
    std::string HatSprite() {
        const engine::Slot* hat = skeleton().FindSlot("hat");
        return hat && hat->attachment ? hat->attachment->spriteName : std::string();
    }
    // Moves the root bone off its setup pose.
    void Lean() { skeleton().bones().front().x += 25.0f; }
    float RootX() { return skeleton().bones().front().x; }

    engine::testing::World world;
    engine::WorldSkeleton* rig = nullptr;
};

// A list with one empty name and an empty list both give the default look. The root bone is moved
// first so that a pose reset would show.
TEST_F(RigUtilityTest, NoPartsWearsTheDefaultSkinAndKeepsThePose) {
    ASSERT_NE(rig->skeleton(), nullptr);
    Lean();
    const float leaning = RootX();

    std::shared_ptr<engine::Skin> skin = RigUtility::SetSkin(rig, {""});

    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->name(), "newSkin");
    EXPECT_EQ(skeleton().skin(), skin);
    // The default skin, "char/Cat_3". The new skin is a separate object under its own name, so the
    // two are compared by their number of attachments.
    const auto base = skeleton().data().FindSkin("char/Cat_3");
    EXPECT_EQ(skin->attachmentCount(), base->attachmentCount());
    EXPECT_EQ(RootX(), leaning);
    EXPECT_EQ(RigUtility::SetSkin(rig, {})->attachmentCount(), base->attachmentCount());
}

TEST_F(RigUtilityTest, PartsAreAddedInOrderSkippingUnknownNamesAndResetThePose) {
    ASSERT_NE(rig->skeleton(), nullptr);
    Lean();

    // Both hats go into the same slot, so the later one must win, and the unknown name between
    // them must not stop the list.
    std::shared_ptr<engine::Skin> skin = RigUtility::SetSkin(rig, {"hat_1", "nope", "hat_2"});

    ASSERT_NE(skin, nullptr);
    EXPECT_NE(HatSprite().find("hat_2"), std::string::npos) << HatSprite();
    // With real parts the root bone is back at its setup position, unlike in the test without
    // parts, where it keeps its lean.
    EXPECT_EQ(RootX(), skeleton().data().bones().front().x);
    EXPECT_EQ(RigUtility::SetSkin(nullptr, {"hat_1"}), nullptr);
}

TEST_F(RigUtilityTest, PlayingGivesTheAnimationsLength) {
    const float idle = skeleton().data().FindAnimation("idle_1")->duration;
    ASSERT_GT(idle, 0.0f);
    // Nothing can be played in these three cases, a missing rig, an empty name and a target that
    // is no skeleton, and each gives a length of zero.
    EXPECT_EQ(RigUtility::PlayAnim(nullptr, "idle_1", true), 0.0f);
    EXPECT_EQ(RigUtility::PlayAnim(rig, "", true), 0.0f);
    EXPECT_EQ(RigUtility::PlayAnim(rig->gameObject()->transform(), "idle_1", true), 0.0f);

    EXPECT_EQ(RigUtility::PlayAnim(rig, "idle_1", true, 0, 1.0f), idle);
    EXPECT_EQ(rig->animator()->GetCurrent(0)->animation->name, "idle_1");
    EXPECT_TRUE(rig->animator()->GetCurrent(0)->loop);
    // The length comes back unscaled: at speed 2 it is still the animation's full duration, not
    // half of it. A caller that waits for the end has to divide by the speed itself.
    EXPECT_EQ(RigUtility::PlayAnim(rig, "win_1", false, 0, 2.0f), skeleton().data().FindAnimation("win_1")->duration);
    EXPECT_EQ(rig->timeScale(), 2.0f);
}

// The same two helpers must accept a rig on the UI, which is a different component class from the
// one in the fixture.
TEST_F(RigUtilityTest, AScreenRigPlaysToo) {
    engine::GameObject* go = engine::GameObject::CreateUI("UICat");
    go->SetActive(false);
    auto* uiRig = go->AddComponent<engine::UISkeleton>();
    uiRig->SetSkeletonDataPath("Skeletons/char");
    go->SetActive(true);

    EXPECT_EQ(RigUtility::PlayAnim(uiRig, "lose_1", true), uiRig->skeleton()->data().FindAnimation("lose_1")->duration);
    EXPECT_NE(RigUtility::SetSkin(uiRig, {"head_cat_1"}), nullptr);
}

class GameUtilityTest : public ::testing::Test {
protected:
    // Member initializers run before this body, so the recorder already exists when it is
    // installed. Each test gets its own.
    GameUtilityTest() { HapticsService::Use(haptics); }

    engine::testing::World world;
    std::shared_ptr<RecordingHaptics> haptics = std::make_shared<RecordingHaptics>();
};

TEST_F(GameUtilityTest, AHeavyPulseOnlyWithVibrationOn) {
    engine::Prefs::SetInt("vibrate", 1);
    Game::GameUtility::HeavyFeedback();
    EXPECT_EQ(haptics->Pulses(), std::vector<HapticsService::Pulse>{HapticsService::Pulse::Heavy});

    // Emptied so that the last check sees only what happens after the switch is turned off.
    haptics->Clear();
    engine::Prefs::SetInt("vibrate", 0);
    Game::GameUtility::HeavyFeedback();
    EXPECT_TRUE(haptics->Pulses().empty());
}

TEST_F(GameUtilityTest, TheSpinAddsTheSameTurnEachLoopAfterItsDelay) {
    engine::GameObject* go = engine::GameObject::Create("Spinner");
    engine::Transform* spinner = go->transform();

    engine::Tween spin =
        Game::GameUtility::Tw_Rotate(spinner, engine::Vector3(0, 0, 90), 1.0f, engine::Ease::Linear, 3, 0.5f);
    // Time zero of the spin. After the 0.5 delay the angle is still 0, half a loop later 45, and
    // after one and a half loops 90 + 45 = 135. A loop that started over from zero would show 45
    // there.
    world.StepSeconds(0.5f);
    EXPECT_NEAR(spinner->eulerAngles().z, 0.0f, 0.01f);
    world.StepSeconds(0.5f);
    EXPECT_NEAR(spinner->eulerAngles().z, 45.0f, 0.5f);
    world.StepSeconds(1.0f);
    EXPECT_NEAR(spinner->eulerAngles().z, 135.0f, 0.5f);

    // The spin had a loop and a half left, so an unchanged angle one second later shows that
    // killing it stops it where it is.
    spin.Kill();
    world.StepSeconds(1.0f);
    EXPECT_NEAR(spinner->eulerAngles().z, 135.0f, 0.5f);
}

TEST_F(GameUtilityTest, TheSpinTakesTheShortWayAndDiesWithItsTarget) {
    engine::GameObject* go = engine::GameObject::Create("Spinner");
    engine::Transform* spinner = go->transform();

    // From 0 to 270 the shorter way is 90 degrees backwards.
    engine::Tween spin =
        Game::GameUtility::Tw_Rotate(spinner, engine::Vector3(0, 0, 270), 1.0f, engine::Ease::Linear, 1, 0.0f);
    world.StepSeconds(0.5f);
    // Half of the quarter turn backwards, not of three quarters forwards.
    EXPECT_NEAR(spinner->eulerAngles().z, 315.0f, 0.5f);

    // Destruction takes effect during the next step, so the tween is checked after it.
    engine::Object::Destroy(go);
    world.Step();
    EXPECT_FALSE(spin.IsActive());
}

} // namespace
