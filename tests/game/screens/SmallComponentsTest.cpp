/*
 * Steps a test world to check four small components: a toast's life, a button's click sound, a
 * spinner's rate and a pooled effect's return. The toast, button and effect tests share the game
 * scene fixture and use its world, root and sound. The spinner test builds a world of its own for
 * each frame length. Time moves only when a test steps the world, so calls made without a step
 * between them happen in the same frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/World.h"
#include "engine/ui/events/PointerEventData.h"
#include "framework/kernel/Main.h"
#include "framework/presentation/UIManager.h"
#include "framework/services/pooling/PoolManager.h"
#include "game/core/Const.h"
#include "game/screens/ButtonCustomize.h"
#include "game/screens/NotificationUI.h"
#include "game/screens/Rotator.h"
#include "game/screens/VFX.h"
#include "tests/game/GameTestSupport.h"

namespace {

using Game::NotificationUI;

class ToastTest : public GameTest::GameSceneFixture {
protected:
    // The seconds go into timeHide, which sets both how long the toast stays and how long its move
    // and fade run; with 0 it never hides by itself.
    NotificationUI* Toast(std::string message, float seconds) {
        Kivo::AlertSetup setup;
        setup.message = std::move(message);
        setup.timeHide = seconds;
        return Kivo::Main::UI()->OpenAlert<NotificationUI>(setup);
    }
    size_t Showing() { return engine::Object::FindObjectsOfType<NotificationUI>().size(); }
};

TEST_F(ToastTest, EachToastMovesAndFadesOverItsOwnTime) {
    NotificationUI* first = Toast("first", 1.0f);
    ASSERT_NE(first, nullptr);
    world.StepSeconds(0.5f);
    // The second toast opens while the first is still running, so a duration shared between them
    // would show up as 2.5 on the first.
    NotificationUI* second = Toast("second", 2.5f);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->positionProvider->settings.duration, 1.0f);
    EXPECT_EQ(first->groupProvider->settings.duration, 1.0f);
    EXPECT_EQ(second->positionProvider->settings.duration, 2.5f);
    EXPECT_EQ(second->groupProvider->settings.duration, 2.5f);
    EXPECT_TRUE(second->positionProvider->IsPlaying());
    EXPECT_TRUE(second->groupProvider->IsPlaying());

    // Counted from the first toast: both are up at 0.9 s, the first is gone at 1.05 s, the second
    // still stands at 2.95 s and is gone at 3.05 s, since it opened at 0.5 s and lasts 2.5 s.
    world.StepSeconds(0.4f);
    EXPECT_EQ(Showing(), 2u);
    world.StepSeconds(0.15f);
    EXPECT_EQ(Showing(), 1u);
    world.StepSeconds(1.9f);
    EXPECT_EQ(Showing(), 1u);
    world.StepSeconds(0.1f);
    EXPECT_EQ(Showing(), 0u);
}

TEST_F(ToastTest, AToastWaitsOnGameTimeAndTimeZeroStays) {
    Toast("paused", 1.0f);
    Toast("stays", 0.0f);
    // Ten seconds of frames pass with game time standing still, so even the one-second toast must
    // remain.
    world.SetTimeScale(0.0f);
    world.StepSeconds(10.0f);
    EXPECT_EQ(Showing(), 2u);

    world.SetTimeScale(1.0f);
    world.StepSeconds(1.1f);
    std::vector<NotificationUI*> left = engine::Object::FindObjectsOfType<NotificationUI>();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0]->timeHide, 0.0f);
}

class ButtonCustomizeTest : public GameTest::GameSceneFixture {
protected:
    ButtonCustomizeTest() {
        engine::GameObject* object = engine::GameObject::CreateUI("Button", root->transform());
        button = object->AddComponent<Game::ButtonCustomize>();
        button->onClick().AddListener([this] { ++clicks; });
    }
    // Counts the click sounds still in the sound list. The test steps no frame between its clicks,
    // so the first sound is still there when the second is counted.
    int ClickSounds() const {
        int count = 0;
        for (const auto& playing : sound->GetListMusicInfos())
            if (playing.soundData.id == "ui_click") ++count;
        return count;
    }
    // Calls the handler directly with default event data, so no raycast or screen position takes
    // part.
    void Click() {
        engine::PointerEventData data;
        button->OnPointerClick(data);
    }

    Game::ButtonCustomize* button = nullptr;
    int clicks = 0;
};

TEST_F(ButtonCustomizeTest, ClicksPlayTheirSoundEvenWhenNotClickable) {
    Click();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ClickSounds(), 1);

    // Turning the button off stops the listener, which stays at 1, but not the sound, which goes
    // to 2.
    button->SetInteractable(false);
    Click();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ClickSounds(), 2);
}

// Both directions turn by the frame's time: the same rate at any frame rate.
TEST(RotatorTest, TurnsAHundredDegreesASecondAtAnyFrameRate) {
    for (float frame : {1.0f / 30.0f, 1.0f / 60.0f}) {
        for (bool invert : {false, true}) {
            SCOPED_TRACE(testing::Message() << "frame " << frame << " invert " << invert);
            engine::testing::World world(frame);
            auto* rotator = engine::GameObject::Create("Spinner")->AddComponent<Game::Rotator>();
            rotator->asix = Game::Rotator::Asix::Z;
            rotator->isInvert = invert;
            world.StepSeconds(0.5f);
            const float z = rotator->transform()->localEulerAngles().z;
            // Half a second at 100 degrees a second is 50 degrees; the inverted turn ends at -50,
            // which reads as 360 - 50 = 310.
            EXPECT_NEAR(z, invert ? 310.0f : 50.0f, 1.0f);

            world.SetTimeScale(0.0f);
            world.StepSeconds(1.0f);
            EXPECT_NEAR(rotator->transform()->localEulerAngles().z, z, 0.01f);
        }
    }
}

class VFXTest : public GameTest::GameSceneFixture {
protected:
    VFXTest() {
        effectTemplate = engine::GameObject::Create("HitEffect");
        effectTemplate->SetActive(false);
        effect = effectTemplate->AddComponent<Game::VFX>();
        pool = Kivo::Main::Pool();
        // Cleared last, so the check for zero warnings sees only what the test itself causes.
        world.logs().Clear();
    }
    Game::VFX* Spawn() { return pool->Spawn(Game::Const::KeyPool::VFXMusicDance, effect, nullptr); }

    engine::GameObject* effectTemplate = nullptr;
    Game::VFX* effect = nullptr;
    Kivo::PoolManager* pool = nullptr;
};

TEST_F(VFXTest, AnEndedEffectReturnsToItsPoolAndIsReused) {
    Game::VFX* first = Spawn();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(pool->IsSpawned(first));

    // The effect ends: its particle system turns the object off.
    first->gameObject()->SetActive(false);

    // No frame is stepped after the object is turned off: the return to the pool happens at once,
    // and the next spawn hands out the same object, active again.
    EXPECT_FALSE(pool->IsSpawned(first));
    EXPECT_EQ(Spawn(), first);
    EXPECT_TRUE(first->gameObject()->activeSelf());
    EXPECT_EQ(world.logs().Count(engine::LogLevel::Warning), 0);
}

TEST_F(VFXTest, DestroyingTheGroupReturnsNothing) {
    Game::VFX* running = Spawn();
    // This leaves one effect running and one resting in the pool, so the group is destroyed with
    // both kinds in it.
    Spawn()->gameObject()->SetActive(false);

    pool->DestroyAllInGroup(Game::Const::KeyPool::VFXMusicDance);
    world.Step();

    EXPECT_TRUE(engine::Object::FindObjectsOfType<Game::VFX>().empty());
    EXPECT_FALSE(pool->HasGroup(Game::Const::KeyPool::VFXMusicDance));
    // Destroying the running effect must not make it ask for a return to a group that is already
    // gone; such a try would leave this message in the log.
    EXPECT_FALSE(world.logs().Contains("not found in any pool"));
    (void)running;
}

} // namespace
