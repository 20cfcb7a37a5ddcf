/*
 * Checks the assets that ship with the game and the helpers that load them. The first tests load
 * the module selection and start a hub from the shipped files, then look at the resulting modules,
 * configuration and log. The others use a settings type and a prefab registered here, to cover an
 * asset that has no file and the copying of a template.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Console.h"
#include "engine/core/GameObject.h"
#include "engine/scenes/Prefabs.h"
#include "engine/assets/Resources.h"
#include "engine/testing/World.h"
#include "framework/kernel/ComponentExtensions.h"
#include "framework/kernel/ConfigInit.h"
#include "framework/kernel/GameConfigsManager.h"
#include "framework/kernel/Main.h"
#include "framework/kernel/MainBuilder.h"
#include "framework/kernel/MainModules.h"
#include "framework/kernel/SingletonAsset.h"

namespace kerneltest {

// No file of this name ships: it is always made in memory.
class UnshippedSettings : public Kivo::SingletonAsset<UnshippedSettings> {
    ENGINE_OBJECT(UnshippedSettings, Kivo::SingletonAsset<UnshippedSettings>, "KivoTest", 0)

public:
    // With no file to read, this initial value is what the in-memory instance keeps.
    int volume = 5;
    void Read(const engine::JsonFields& fields) override { fields.Read("volume", volume); }
};

// Gives the root one child, so a copy can be checked for bringing its children along.
engine::GameObject* BuildBadge() {
    engine::GameObject* root = engine::GameObject::Create("Badge");
    engine::GameObject::Create("Icon", root->transform());
    return root;
}

} // namespace kerneltest

ENGINE_CONFIG_ASSET(kerneltest::UnshippedSettings);
// LoadChild finds the template by this path, so the two texts must match.
ENGINE_PREFAB("KivoTest/Badge", kerneltest::BuildBadge);

namespace {

using engine::GameObject;
using Kivo::ModuleType;

class KernelAssetsTest : public ::testing::Test {
protected:
    engine::testing::World world;
};

TEST_F(KernelAssetsTest, ShippedSelectionHasTheModulesTheGameReliesOn) {
    auto* modules = engine::Resources::Load<Kivo::MainModules>("Kivo/MainModules");
    ASSERT_NE(modules, nullptr);
    // Checks the modules one by one, so a failure prints the number of the one that is absent.
    for (ModuleType m : {ModuleType::GameConfigsManager, ModuleType::EventBusManager, ModuleType::ObserverManager,
                         ModuleType::PoolManager, ModuleType::SoundManager, ModuleType::UIManager})
        EXPECT_TRUE(Kivo::HasModule(modules->Modules(), m)) << static_cast<int>(m);
    EXPECT_EQ(world.logs().Count(engine::LogLevel::Error), 0);
}

TEST_F(KernelAssetsTest, ShippedHubStartsWithItsConfiguration) {
    // Called without arguments, so the selection and configuration come from the shipped assets
    // and not from the test.
    Kivo::Main* hub = Kivo::MainBuilder::CreateHub();
    ASSERT_NE(hub, nullptr);
    // The hub has to survive scene changes, because its modules are reached through it for the
    // whole run.
    EXPECT_FALSE(hub->isDestroyingOnLoad);
    // Must stop the test on null, since the following lines read through this reference.
    ASSERT_NE(hub->configInit.Get(), nullptr);
    EXPECT_EQ(hub->configInit->encryptKey.size(), 32u);
    EXPECT_FALSE(hub->configInit->packageName.empty());
    ASSERT_NE(Kivo::Main::Configs(), nullptr);
    EXPECT_EQ(Kivo::Main::Configs()->init(), hub->configInit.Get());
    EXPECT_TRUE(world.logs().Contains("[Kivo] Init Data Components Done!"));
    // Nothing of the configuration reaches the log, the key least of all.
    for (const engine::LogEntry& e : world.logs().Entries())
        EXPECT_EQ(e.message.find(hub->configInit->encryptKey), std::string::npos) << e.message;
}

TEST_F(KernelAssetsTest, SingletonAssetWithoutAFileIsMadeInMemoryOnce) {
    kerneltest::UnshippedSettings* first = kerneltest::UnshippedSettings::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->volume, 5);
    EXPECT_EQ(kerneltest::UnshippedSettings::Instance(), first);
    // One creation line after two calls shows that the second call returned the stored instance
    // and did not build another.
    EXPECT_EQ(world.logs().CountContaining("Creating Resources/UnshippedSettings.asset"), 1);
}

TEST_F(KernelAssetsTest, LoadChildCopiesATemplate) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* copy = Kivo::ComponentExtensions::LoadChild(parent, "KivoTest/Badge");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform()->parent(), parent->transform());
    // The count of 1 is the Icon child, so the template is copied with its hierarchy.
    EXPECT_EQ(copy->transform()->childCount(), 1);
    EXPECT_TRUE(copy->activeInHierarchy());

    // The cast selects the game object overload. Without a parent the copy becomes a scene root.
    GameObject* loose = Kivo::ComponentExtensions::LoadChild(static_cast<GameObject*>(nullptr), "KivoTest/Badge");
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->transform()->parent(), nullptr);

    // An unknown path gives null and adds nothing, so the parent still has only the first copy.
    EXPECT_EQ(Kivo::ComponentExtensions::LoadChild(parent, "KivoTest/Nothing"), nullptr);
    EXPECT_EQ(parent->transform()->childCount(), 1);
}

} // namespace
