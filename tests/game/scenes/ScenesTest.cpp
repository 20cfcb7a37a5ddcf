/*
 * Loads the game's scenes and checks what stands in them once they run. The first test begins at
 * the splash, steps until it has removed itself, and then expects the game scene with home open
 * and the SDK objects still there. The second starts from the shared game-scene fixture and looks
 * for the framework services, one event system, the camera, the hubs and their data, with no error
 * logged.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/scenes/SceneManager.h"
#include "engine/testing/World.h"
#include "engine/ui/events/EventSystem.h"
#include "framework/kernel/Main.h"
#include "framework/presentation/RootUI.h"
#include "framework/presentation/UIManager.h"
#include "framework/services/events/EventBusManager.h"
#include "framework/services/pooling/PoolManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/screens/HomeUI.h"
#include "game/splash/SplashManager.h"
#include "sdk/ads/AdsManager.h"
#include "sdk/core/MainThreadExecutor.h"
#include "tests/game/GameTestSupport.h"

namespace {

TEST(ScenesTest, TheSplashHandsOverToTheGameKeepingTheSdk) {
    engine::testing::World world;
    ASSERT_TRUE(engine::SceneManager::LoadFirstScene());
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Splash");

    // The splash covers the start of the SDK and the game scene's load, then removes itself.
    ASSERT_NE(engine::Object::FindObjectOfType<Game::SplashManager>(), nullptr);
    // Ends as soon as the splash is gone. The limit of 60 * 40 = 2400 steps keeps a splash that
    // never leaves from hanging the run; the check after the loop then fails instead.
    for (int frame = 0; frame < 60 * 40 && engine::Object::FindObjectOfType<Game::SplashManager>(); ++frame) world.Step();

    EXPECT_EQ(engine::Object::FindObjectOfType<Game::SplashManager>(), nullptr);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Game");
    EXPECT_NE(Ovix::AdsManager::Instance(), nullptr);
    EXPECT_NE(engine::Object::FindObjectOfType<Ovix::MainThreadExecutor>(), nullptr);
    auto* home = Kivo::Main::UI()->Get<Game::HomeUI>(true);
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(home->IsShowing());
}

// Adds nothing to the shared fixture; it only gives these tests a suite name of their own.
class GameSceneTest : public GameTest::GameSceneFixture {};

TEST_F(GameSceneTest, HoldsTheFrameworkTheCameraAndBothHubs) {
    ASSERT_NE(root, nullptr);
    EXPECT_NE(Kivo::Main::UI(), nullptr);
    EXPECT_NE(Kivo::Main::Sound(), nullptr);
    EXPECT_NE(Kivo::Main::Pool(), nullptr);
    EXPECT_NE(Kivo::Main::Event(), nullptr);
    EXPECT_EQ(Kivo::Main::UI()->RootUI(), root);
    EXPECT_EQ(engine::Object::FindObjectsOfType<engine::EventSystem>().size(), 1u);

    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->orthographic());
    EXPECT_EQ(camera->orthographicSize(), 5.0f);

    // Counting the objects catches a duplicate hub, which asking Instance for one would not show.
    EXPECT_EQ(engine::Object::FindObjectsOfType<Game::GameManager>().size(), 1u);
    Game::DataManager* data = Game::DataManager::Instance();
    // These checks only establish that each data asset is assigned; its content is not looked at
    // here.
    EXPECT_TRUE(data->PartData);
    EXPECT_TRUE(data->AnimData);
    EXPECT_TRUE(data->SongData);
    EXPECT_EQ(world.logs().Count(engine::LogLevel::Error), 0);
}

} // namespace
