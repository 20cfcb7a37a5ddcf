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
#include "framework/services/pooling/PoolManager.h"

using Kivo::Main;
using Kivo::ModuleType;

namespace {

TEST(ServicesModulesTest, TheHubCreatesTheServiceModulesByName) {
    engine::testing::World world;
    for (const char* name : {"Kivo.EventBusManager", "Kivo.ObserverManager", "Kivo.PoolManager"}) {
        const engine::TypeInfo* type = engine::TypeRegistry::FindByName(name);
        ASSERT_NE(type, nullptr) << name;
        EXPECT_TRUE(type->IsSubclassOf(Kivo::GameFrameworkComponent::StaticType())) << name;
    }

    auto modules = std::make_unique<Kivo::MainModules>();
    modules->SetModules(ModuleType::EventBusManager | ModuleType::ObserverManager | ModuleType::PoolManager);
    Kivo::MainBuilder::CreateHub(modules.get(), nullptr);

    ASSERT_NE(Main::Event(), nullptr);
    ASSERT_NE(Main::Observer(), nullptr);
    ASSERT_NE(Main::Pool(), nullptr);
    EXPECT_EQ(Main::Pool()->gameObject()->name(), "PoolManager");
    EXPECT_TRUE(world.logs().Contains("Init Data Components Done!"));
}

} // namespace
