/*
 * Builds a hub with three modules selected and checks that Main hands out each of them, on a game
 * object with the module's name. The fake network is unreachable, so the check made at start ends
 * offline.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/testing/FakeNetwork.h"
#include "engine/testing/World.h"
#include "framework/kernel/Main.h"
#include "framework/kernel/MainBuilder.h"
#include "framework/kernel/MainModules.h"
#include "framework/services/network/NetworkManager.h"
#include "framework/services/network/WebRequestManager.h"
#include "framework/services/timers/TimeManager.h"

using Kivo::Main;
using Kivo::ModuleType;

namespace {

TEST(ServiceModulesHubTest, TheHubCreatesTheNetworkWebAndTimeModulesByName) {
    engine::testing::World world;
    engine::testing::FakeNetwork network(engine::NetworkReachability::NotReachable);
    auto modules = std::make_unique<Kivo::MainModules>();
    modules->SetModules(ModuleType::NetworkManager | ModuleType::WebRequestManager | ModuleType::TimeManager);
    // No configuration is passed, so these three modules have to come up without one.
    Kivo::MainBuilder::CreateHub(modules.get(), nullptr);

    ASSERT_NE(Main::Network(), nullptr);
    ASSERT_NE(Main::WebRequest(), nullptr);
    ASSERT_NE(Main::Time(), nullptr);
    EXPECT_EQ(Main::Network()->gameObject()->name(), "NetworkManager");
    EXPECT_EQ(Main::WebRequest()->gameObject()->name(), "WebRequestManager");
    EXPECT_EQ(Main::Time()->gameObject()->name(), "TimeManager");
    // Gives the network module time to start and to log its answer.
    world.Step(2);
    EXPECT_TRUE(world.logs().Contains("Is online: False"));
}

} // namespace
