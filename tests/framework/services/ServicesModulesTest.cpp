/*
 * Checks that a hub built from a set of ModuleType flags leaves a live service behind the matching
 * Main accessors. Each test opens a test world first, puts the flags into a MainModules, hands
 * that to MainBuilder::CreateHub and then reads the accessors and the captured log. No frame is
 * stepped, so whatever the tests look at has to be in place when CreateHub returns.
 */
#include <gtest/gtest.h>

#include <memory>
#include <typeindex>

#include "engine/core/TypeRegistry.h"
#include "engine/testing/World.h"
#include "framework/kernel/Main.h"
#include "framework/kernel/MainBuilder.h"
#include "framework/kernel/MainModules.h"
#include "framework/services/events/EventBusManager.h"
#include "framework/services/events/ObserverManager.h"
#include "framework/services/blackboard/BlackboardManager.h"
#include "framework/services/data/DataManager.h"
#include "framework/services/entities/EntityManager.h"
#include "framework/services/flow/CommandManager.h"
#include "framework/services/flow/FSMManager.h"
#include "framework/services/flow/ProcedureManager.h"
#include "framework/services/pooling/PoolManager.h"
#include "framework/services/resources/ResourceManager.h"
#include "framework/services/scenes/DirectorManager.h"

using Kivo::Main;
using Kivo::ModuleType;

namespace {

TEST(ServicesModulesTest, TheHubCreatesTheServiceModulesByName) {
    engine::testing::World world;
    for (const char* name : {"Kivo.EventBusManager", "Kivo.ObserverManager", "Kivo.PoolManager",
                             "Kivo.ResourceManager", "Kivo.DirectorManager", "Kivo.DataManager", "Kivo.EntityManager",
                             "Kivo.BlackboardManager", "Kivo.CommandManager", "Kivo.FSMManager",
                             "Kivo.ProcedureManager"}) {
        const engine::TypeInfo* type = engine::TypeRegistry::FindByName(name);
        // Stops the test on an unregistered name, since the next line dereferences the pointer.
        ASSERT_NE(type, nullptr) << name;
        EXPECT_TRUE(type->IsSubclassOf(Kivo::GameFrameworkComponent::StaticType())) << name;
    }

    auto modules = std::make_unique<Kivo::MainModules>();
    modules->SetModules(ModuleType::EventBusManager | ModuleType::ObserverManager | ModuleType::PoolManager);
    Kivo::MainBuilder::CreateHub(modules.get(), nullptr);

    ASSERT_NE(Main::Event(), nullptr);
    ASSERT_NE(Main::Observer(), nullptr);
    ASSERT_NE(Main::Pool(), nullptr);
    // The object is named after the type without its namespace: "Kivo.PoolManager" gives
    // "PoolManager".
    EXPECT_EQ(Main::Pool()->gameObject()->name(), "PoolManager");
    EXPECT_TRUE(world.logs().Contains("Init Data Components Done!"));
}

TEST(ServicesModulesTest, TheRestOfTheServiceModulesFillTheirSlots) {
    engine::testing::World world;
    auto modules = std::make_unique<Kivo::MainModules>();
    // These eight flags and the three in the test above cover the eleven type names looked up
    // there.
    modules->SetModules(ModuleType::ResourceManager | ModuleType::DirectorManager | ModuleType::DataManager |
                        ModuleType::EntityManager | ModuleType::BlackboardManager | ModuleType::CommandManager |
                        ModuleType::FSMManager | ModuleType::ProcedureManager);
    Kivo::MainBuilder::CreateHub(modules.get(), nullptr);

    EXPECT_NE(Main::Res(), nullptr);
    EXPECT_NE(Main::Director(), nullptr);
    EXPECT_NE(Main::Data(), nullptr);
    EXPECT_NE(Main::Entity(), nullptr);
    EXPECT_NE(Main::Blackboard(), nullptr);
    EXPECT_NE(Main::Command(), nullptr);
    EXPECT_NE(Main::Fsm(), nullptr);
    ASSERT_NE(Main::Procedure(), nullptr);
    // The expected count is read from the registry, so registering another procedure node doesn't
    // break the test.
    EXPECT_EQ(Main::Procedure()->ProcedureNodeCount(), static_cast<int>(Kivo::ProcedureNodeRegistry::Entries().size()))
        << "the hub's OnInit made the procedure nodes";
    // The log is not cleared after the build, so a "not found" line from any of the eight modules
    // fails the test.
    EXPECT_FALSE(world.logs().Contains("not found"));
}

} // namespace
