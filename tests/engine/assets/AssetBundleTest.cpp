/*
 * Writes small JSON bundle files into a test world's data folder, loads them by relative path and
 * checks what the bundle hands out. A load is asynchronous, so the tests start a request and then
 * step the world until it reports done; only then do they look at its bundle, which is null when
 * the load failed. The config class and the prefab are registered at the top because the bundle
 * text refers to them by name. Loaded bundles are listed in one static list, which the tests read
 * to see what a load or an unload left behind.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/ConfigAsset.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/scenes/Prefabs.h"
#include "engine/testing/World.h"

using engine::AssetBundle;
using engine::LogLevel;
using engine::TextAsset;

namespace bundletest {

class LevelConfig : public engine::ConfigAsset {
    ENGINE_OBJECT(LevelConfig, engine::ConfigAsset, "Test", 0)

public:
    // The default differs from the 3 in the bundle, so reading 3 back proves the field came from
    // the file.
    int lanes = 1;
    void Read(const engine::JsonFields& f) override { f.Read("lanes", lanes); }
};

engine::GameObject* BuildBundleCrate() { return engine::GameObject::Create("Crate"); }

} // namespace bundletest

// The bundle names this class as "Test.LevelConfig", the "Test" above joined to the class name, so
// renaming either breaks the "level" entry.
ENGINE_CONFIG_ASSET(bundletest::LevelConfig);
// The path has to match both the "crate" entry in kLevelBundle and the Prototype lookup in the
// first test.
ENGINE_PREFAB("Tests/BundleCrate", bundletest::BuildBundleCrate);

namespace bundletest {
namespace {

// The file is read on another thread: step frames, giving it time, until
// the condition holds or a generous bound has passed.
template <class Condition>
bool StepUntil(engine::testing::World& world, Condition done) {
    // The condition is tested before stepping, so one that already holds costs no frame. With at
    // least 1 ms of sleep per frame, 5000 frames give the reader no less than five seconds.
    for (int frame = 0; frame < 5000 && !done(); ++frame) {
        world.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asked once more after the loop so that a condition met on the very last frame still counts.
    // The condition must therefore be cheap and repeatable.
    return done();
}

// One entry of each kind the tests expect to work. Their order matters, as the names are compared
// in file order.
constexpr const char* kLevelBundle = R"({ "assets": [
    { "name": "greeting", "kind": "text", "text": "hello" },
    { "name": "level", "kind": "config", "class": "Test.LevelConfig", "fields": { "lanes": 3 } },
    { "name": "crate", "kind": "prefab", "path": "Tests/BundleCrate" } ] })";

class AssetBundleTest : public ::testing::Test {
protected:
    void WriteData(const std::string& relative, const std::string& content) {
        const std::filesystem::path file = std::filesystem::path(world.dataPath()) / relative;
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of the statement, so the content is on disk
        // before a load can start. Binary mode keeps line endings as given.
        std::ofstream(file, std::ios::binary) << content;
    }
    bool StepUntilDone(const engine::AsyncOperation& operation) { return StepUntil(world, [&] { return operation.isDone(); }); }
    // Null means either that the load failed or that it never finished in time. The request is
    // released on return while callers go on using the bundle, so the bundle must not depend on
    // it.
    AssetBundle* LoadBundle(const std::string& path) {
        auto request = AssetBundle::LoadFromFileAsync(path);
        return StepUntilDone(*request) ? request->assetBundle() : nullptr;
    }

    engine::testing::World world;
};

TEST_F(AssetBundleTest, LoadsTextConfigAndPrefabAssetsByNameAndType) {
    WriteData("Bundles/level1.bundle", kLevelBundle);
    auto request = AssetBundle::LoadFromFileAsync("Bundles/level1.bundle");
    // Has to come before the first step, while the request can't have been completed yet.
    EXPECT_FALSE(request->isDone()) << "the file is read in the background";
    ASSERT_TRUE(StepUntilDone(*request));
    AssetBundle* bundle = request->assetBundle();
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->GetAllAssetNames(), (std::vector<std::string>{"greeting", "level", "crate"}));

    auto* text = bundle->LoadAsset<TextAsset>("greeting");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "hello");
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("greeting"), text) << "one object per asset";
    auto* level = bundle->LoadAsset<LevelConfig>("level");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->lanes, 3);
    // Pointers are compared: a prefab entry gives the registry's own prototype, not a copy.
    EXPECT_EQ(bundle->LoadAsset<engine::GameObject>("crate"), engine::Prefabs::Prototype("Tests/BundleCrate"));

    EXPECT_EQ(bundle->LoadAsset<LevelConfig>("greeting"), nullptr) << "wrong type";
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("nothing"), nullptr);

    // The asset is already loaded, yet the request still completes on the next step rather than at
    // once.
    auto named = bundle->LoadAssetAsync<TextAsset>("greeting");
    EXPECT_FALSE(named->isDone());
    world.Step();
    ASSERT_TRUE(named->isDone());
    EXPECT_EQ(named->asset(), text);
}

TEST_F(AssetBundleTest, BadBundleFilesFailWithAnErrorLine) {
    WriteData("Bundles/broken.bundle", R"({ "assets": [ { "name": "a", "kind": "text", "text": "x" )");
    WriteData("Bundles/nolist.bundle", R"({ "files": [] })");
    WriteData("Bundles/twice.bundle",
              R"({ "assets": [ { "name": "a", "kind": "text", "text": "x" }, { "name": "a", "kind": "text", "text": "y" } ] })");
    WriteData("Bundles/kind.bundle", R"({ "assets": [ { "name": "a", "kind": "movie", "text": "x" } ] })");
    // The first path has no file, the next four have bad content, and the last three are malformed
    // as paths: one climbs out of the folder, one is absolute and one uses a backslash.
    for (const char* path : {"Bundles/missing.bundle", "Bundles/broken.bundle", "Bundles/nolist.bundle",
                             "Bundles/twice.bundle", "Bundles/kind.bundle", "../outside.bundle", "/etc/passwd",
                             "Bundles\\level1.bundle"}) {
        // Without this, lines left from an earlier path would stay in the log being searched.
        world.logs().Clear();
        auto request = AssetBundle::LoadFromFileAsync(path);
        ASSERT_TRUE(StepUntilDone(*request)) << path;
        EXPECT_EQ(request->assetBundle(), nullptr) << path;
        EXPECT_TRUE(world.logs().Contains(LogLevel::Error, std::string("can't load '") + path)) << path;
    }
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
}

TEST_F(AssetBundleTest, UnloadKeepsOrDestroysTheObjectsMadeFromIt) {
    WriteData("Bundles/level1.bundle", kLevelBundle);
    // The second pass loads the same path again, so it also shows that an unloaded bundle can be
    // loaded anew.
    for (bool unloadAll : {false, true}) {
        AssetBundle* bundle = LoadBundle("Bundles/level1.bundle");
        ASSERT_NE(bundle, nullptr);
        // Held by Ref because the object may be gone after Unload: a Ref then tests false, where a
        // raw pointer would dangle.
        engine::Ref<TextAsset> text(bundle->LoadAsset<TextAsset>("greeting"));
        engine::Ref<engine::GameObject> crate(bundle->LoadAsset<engine::GameObject>("crate"));
        EXPECT_TRUE(AssetBundle::IsBundleAsset(text.Get()));
        bundle->Unload(unloadAll);
        world.Step();
        EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
        // With unloadAll false the text survives its bundle; with true it is destroyed.
        EXPECT_EQ(static_cast<bool>(text), !unloadAll) << unloadAll;
        EXPECT_TRUE(crate) << "prototypes belong to the prefab registry";
    }
}

TEST(AssetBundleConcurrency, LoadsOfOneBundleInFlightShareOneLoad) {
    engine::testing::World world;
    const std::filesystem::path folder = std::filesystem::path(world.dataPath()) / "Bundles";
    std::filesystem::create_directories(folder);
    for (int i = 0; i < 4; ++i)
        std::ofstream(folder / ("b" + std::to_string(i) + ".bundle")) << kLevelBundle;

    std::vector<std::shared_ptr<engine::AssetBundleCreateRequest>> requests;
    for (int i = 0; i < 4; ++i) requests.push_back(AssetBundle::LoadFromFileAsync("Bundles/b" + std::to_string(i) + ".bundle"));
    // Asked before any step, while b0 is still loading. Comparing the shared pointers shows it is
    // the same request, not an equal one.
    auto again = AssetBundle::LoadFromFileAsync("Bundles/b0.bundle");
    EXPECT_EQ(again, requests[0]);

    // The result is ignored here because the loop below asserts each request separately, so a
    // timeout is reported there.
    StepUntil(world, [&] {
        for (const auto& request : requests)
            if (!request->isDone()) return false;
        return true;
    });
    for (const auto& request : requests) {
        ASSERT_TRUE(request->isDone());
        EXPECT_NE(request->assetBundle(), nullptr);
    }
    // Five calls were made, but the two for b0 share one bundle.
    EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles().size(), 4u);
    auto loaded = AssetBundle::LoadFromFileAsync("Bundles/b0.bundle");
    EXPECT_TRUE(loaded->isDone()) << "a loaded bundle answers at once";
    EXPECT_EQ(loaded->assetBundle(), requests[0]->assetBundle());
}

} // namespace
} // namespace bundletest
