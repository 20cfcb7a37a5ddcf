/*
 * Exercises a reference-counted asset cache through direct loads by path, spawned copies with and
 * without pooling, and loads out of a bundle file. A prefab registered at start-up and small files
 * written by the tests serve as assets. The tests then read back counts, cache state and log
 * lines. Where the death of an asset matters, an engine::Ref taken beforehand shows whether it is
 * still alive, and the world is stepped before that Ref is checked. Bundle loads run as
 * coroutines, so a helper steps frames until their callback has fired.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/TextAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scenes/Prefabs.h"
#include "framework/services/pooling/PoolManager.h"
#include "framework/services/resources/ResourceManager.h"
#include "tests/framework/services/ServicesTestSupport.h"

using engine::LogLevel;
using engine::TextAsset;
using Kivo::Main;
using Kivo::ModuleType;

namespace resourcetest {

engine::GameObject* BuildCrate() { return engine::GameObject::Create("Crate"); }

} // namespace resourcetest

// The path registered here and the one in kCrate must stay equal, or the crate tests find no
// prefab.
ENGINE_PREFAB("Tests/ResourceCrate", resourcetest::BuildCrate);

namespace resourcetest {
namespace {

constexpr const char* kCrate = "Tests/ResourceCrate";

class ResourceManagerTest : public ::testing::Test, public servicestest::HubFixture {
protected:
    // The pool service is started as well because pooled spawns and the checks on them go through
    // Main::Pool().
    ResourceManagerTest() : HubFixture(ModuleType::ResourceManager | ModuleType::PoolManager) {}

    Kivo::ResourceManager& res() { return *Main::Res(); }

    // Runs a bundle load to its end; the file is read on another thread.
    template <class T>
    std::vector<T*> LoadFromBundle(const std::string& bundle, const std::string& asset) {
        // Keeps each answer rather than only the last, so a null answer (one element) can be told
        // from no answer at all (empty).
        std::vector<T*> calls;
        Main::Res()->StartCoroutine(res().LoadAssetFromBundle<T>(bundle, asset, [&calls](T* a) { calls.push_back(a); }));
        // The cap turns a callback that does not come into an empty result instead of a hang. The
        // sleep gives the reading thread real time, because stepped frames alone could run out
        // before the file is read.
        for (int frame = 0; frame < 5000 && calls.empty(); ++frame) {
            world.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return calls;
    }
};

TEST_F(ResourceManagerTest, EveryLoadCountsAndTheLastUnloadReleases) {
    WriteAsset("Texts/hello.txt", "hello");
    // The Ref only observes. Three loads give a count of 3 below, so holding it adds no reference
    // of its own.
    engine::Ref<TextAsset> first(res().Load<TextAsset>("Texts/hello"));
    ASSERT_TRUE(first);
    EXPECT_EQ(res().Load<TextAsset>("Texts/hello"), first.Get());
    EXPECT_EQ(res().Load<TextAsset>("Texts/hello"), first.Get());
    EXPECT_EQ(res().ReferenceCount("Texts/hello"), 3);

    res().Unload("Texts/hello");
    res().Unload("Texts/hello");
    EXPECT_TRUE(res().IsCached("Texts/hello"));
    EXPECT_EQ(res().ReferenceCount("Texts/hello"), 1);
    res().Unload("Texts/hello");
    // The three unloads took the count from 3 to 0. Stepping a frame first means the test does not
    // demand that the asset dies inside Unload itself.
    world.Step();
    EXPECT_FALSE(res().IsCached("Texts/hello"));
    EXPECT_FALSE(first) << "the last reference unloads the asset";
    res().Unload("Texts/hello");  // not cached: nothing happens
}

TEST_F(ResourceManagerTest, ALoadUnderAnotherTypeAnswersNoneAndTakesNoReference) {
    // Caches the crate as a GameObject with a count of 1. If the mismatched TextAsset request
    // below also took a reference, the single Unload would leave the entry cached.
    ASSERT_NE(res().Load<engine::GameObject>(kCrate), nullptr);
    EXPECT_EQ(res().Load<TextAsset>(kCrate), nullptr);
    EXPECT_EQ(res().ReferenceCount(kCrate), 1);
    res().Unload(kCrate);
    EXPECT_FALSE(res().IsCached(kCrate)) << "one load, one unload";
    EXPECT_NE(engine::Prefabs::Prototype(kCrate), nullptr) << "prototypes stay loaded";
}

TEST_F(ResourceManagerTest, MissingAndUnsafePathsLogAndCacheNothing) {
    // One path with no file, one that climbs out of its folder, one absolute and one with a
    // backslash. All four must end alike, with null, the path in the log and no cache entry to
    // unload later.
    for (const char* path : {"Texts/missing", "../secret", "/etc/hosts", "Texts\\hello"}) {
        world.logs().Clear();
        EXPECT_EQ(res().Load<TextAsset>(path), nullptr) << path;
        EXPECT_TRUE(world.logs().Contains(std::string("Resource not found at path: ") + path)) << path;
        EXPECT_EQ(res().Spawn<engine::GameObject>(path), nullptr) << path;
        EXPECT_TRUE(world.logs().Contains(std::string("Failed to spawn resource at path: ") + path)) << path;
        EXPECT_FALSE(res().IsCached(path)) << path;
    }
}

TEST_F(ResourceManagerTest, SpawnCopiesTheTemplateDirectlyOrThroughThePool) {
    engine::GameObject* a = res().Spawn<engine::GameObject>(kCrate);
    engine::GameObject* b = res().Spawn<engine::GameObject>(kCrate);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->transform()->parent(), nullptr) << "at the scene root";
    // A direct spawn takes its reference on the template, not on the copy, so two spawns give 2.
    EXPECT_EQ(res().ReferenceCount(kCrate), 2);

    engine::GameObject* pooledA = res().Spawn<engine::GameObject>(kCrate, true);
    // With the flag set, Load hands out a pooled copy as Spawn does, not the shared template.
    engine::GameObject* pooledB = res().Load<engine::GameObject>(kCrate, true);
    ASSERT_TRUE(pooledA && pooledB);
    EXPECT_NE(pooledA, pooledB);
    for (engine::GameObject* copy : {pooledA, pooledB}) {
        EXPECT_EQ(copy->transform()->parent(), res().transform());
        EXPECT_TRUE(Main::Pool()->IsSpawned(copy));
    }
    // The lookup takes a pool name and the template. Both pooled copies come from this one pool,
    // hence the count of 2.
    const auto* pool = Main::Pool()->FindPool("ResourcesManager", engine::Prefabs::Prototype(kCrate));
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->Count(), 2);

    // Only the template is cached: clearing the cache leaves the live copies alone.
    EXPECT_EQ(res().Load<engine::GameObject>(kCrate), engine::Prefabs::Prototype(kCrate));
    engine::Ref<engine::GameObject> live(pooledA);
    // ClearCache does not wait for the counts to reach zero: the references taken above were not
    // given back, yet the entry is gone afterwards.
    res().ClearCache();
    world.Step();
    EXPECT_TRUE(live);
    EXPECT_FALSE(res().IsCached(kCrate));
}

TEST_F(ResourceManagerTest, BundleAssetsAreCachedAndCountedUnderTheBundlePath) {
    WriteData("Bundles/words.bundle", R"({ "assets": [ { "name": "hi", "kind": "text", "text": "hello" } ] })");
    std::vector<TextAsset*> first = LoadFromBundle<TextAsset>("Bundles/words.bundle", "hi");
    ASSERT_EQ(first.size(), 1u);
    ASSERT_NE(first[0], nullptr);
    EXPECT_EQ(first[0]->text(), "hello");
    EXPECT_TRUE(res().IsBundleCached("Bundles/words.bundle"));

    std::vector<TextAsset*> second = LoadFromBundle<TextAsset>("Bundles/words.bundle", "hi");
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0], first[0]);
    // The key is the bundle path, a slash and the asset name, so ReferenceCount works on bundle
    // assets as on any other path.
    EXPECT_EQ(res().ReferenceCount("Bundles/words.bundle/hi"), 2) << "each load counts";

    // The bundle is present but has no such asset, so the callback still comes once, with null.
    std::vector<TextAsset*> missing = LoadFromBundle<TextAsset>("Bundles/words.bundle", "nothing");
    EXPECT_EQ(missing, std::vector<TextAsset*>{nullptr});

    engine::Ref<TextAsset> asset(first[0]);
    // The bundle and its assets are cached separately. Dropping the bundle leaves the asset entry
    // alive until ClearCache removes it.
    res().UnloadAssetBundle("Bundles/words.bundle");
    world.Step();
    EXPECT_FALSE(res().IsBundleCached("Bundles/words.bundle"));
    EXPECT_TRUE(res().IsCached("Bundles/words.bundle/hi")) << "its assets stay cached";
    EXPECT_TRUE(asset);
    res().ClearCache();
    world.Step();
    EXPECT_FALSE(asset) << "cleared with the rest";
}

TEST_F(ResourceManagerTest, AMissingBundleFileCallsBackWithNone) {
    std::vector<TextAsset*> calls = LoadFromBundle<TextAsset>("Bundles/none.bundle", "hi");
    EXPECT_EQ(calls, std::vector<TextAsset*>{nullptr});
    EXPECT_TRUE(world.logs().Contains(LogLevel::Info, "Failed to load AssetBundle from path: Bundles/none.bundle"));
    EXPECT_FALSE(res().IsBundleCached("Bundles/none.bundle"));
}

} // namespace
} // namespace resourcetest
