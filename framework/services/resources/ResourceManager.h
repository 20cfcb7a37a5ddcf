#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/Resources.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scenes/Instantiate.h"
#include "framework/kernel/GameFrameworkComponent.h"
#include "framework/kernel/Logg.h"
#include "framework/kernel/Main.h"
#include "framework/services/ServicesTexts.h"
#include "framework/services/pooling/PoolManager.h"

namespace Kivo {

// The resource module (slot Main::Res()): loads assets by resource path and
// from asset bundles, keeps each in a cache with a count of the loads it
// served, and copies templates, directly or through the pool module's group
// "ResourcesManager" under this module's object.
//
// A load counts only when it hands out an asset: a cached path asked for
// under a type it does not have answers none and leaves the count alone.
// Pooled loads cache the template, never a spawned copy, so Unload and
// ClearCache only ever release assets. Paths are resource paths inside the
// packaged assets (engine::Resources refuses anything else).
class ResourceManager : public GameFrameworkComponent {
    ENGINE_OBJECT(ResourceManager, GameFrameworkComponent, "Kivo", 0)

public:
    ResourceManager() = default;
    // Caches are run-time state: a copy starts empty.
    ResourceManager(const ResourceManager& other) : GameFrameworkComponent(other) {}

    void OnInit() override {}

    // The cached or newly loaded asset as T; with `usePool`, a copy of it
    // spawned through the pool module. None when there is no T at the path.
    template <class T>
    T* Load(std::string_view path, bool usePool = false) {
        static_assert(std::is_base_of_v<engine::Object, T>, "resources are engine objects");
        T* asset = LoadTemplate<T>(path);
        if (!asset || !usePool) return asset;
        return SpawnPooled(asset, path);
    }

    // A new copy of the template at `path`: at the scene root with the
    // template's own pose, or through the pool module with `usePool`.
    template <class T>
    T* Spawn(std::string_view path, bool usePool = false) {
        static_assert(std::is_base_of_v<engine::Object, T>, "resources are engine objects");
        T* asset = Load<T>(path, false);
        if (!asset) {
            Logg::LogError(std::string(Texts::kFailedToSpawnResource) + std::string(path));
            return nullptr;
        }
        if (usePool) return SpawnPooled(asset, path);
        return engine::Instantiate(asset);
    }

    // A routine for the caller to run: loads the bundle (or takes it from
    // the cache), then the named asset of type T, caches it under
    // bundlePath + "/" + assetName and calls `onLoaded` once with it, or with
    // none when the bundle or the asset is missing.
    template <class T>
    engine::Routine LoadAssetFromBundle(std::string bundlePath, std::string assetName,
                                        std::function<void(T*)> onLoaded) {
        engine::Ref<engine::AssetBundle> bundle = CachedBundle(bundlePath);
        if (!bundle) {
            std::shared_ptr<engine::AssetBundleCreateRequest> bundleLoad =
                engine::AssetBundle::LoadFromFileAsync(bundlePath);
            std::shared_ptr<engine::AsyncOperation> bundleWait = bundleLoad;
            co_yield bundleWait;
            bundle = engine::Ref<engine::AssetBundle>(bundleLoad->assetBundle());
            if (!bundle) {
                Logg::LogError(std::string(Texts::kFailedToLoadAssetBundle) + bundlePath);
                if (onLoaded) onLoaded(nullptr);
                co_return;
            }
            k_AssetBundleCache[bundlePath] = bundle;
        }
        std::shared_ptr<engine::AssetBundleRequest> assetLoad = bundle->template LoadAssetAsync<T>(assetName);
        std::shared_ptr<engine::AsyncOperation> assetWait = assetLoad;
        co_yield assetWait;
        T* asset = dynamic_cast<T*>(assetLoad->asset());
        if (asset) AddReference(bundlePath + "/" + assetName, asset);
        if (onLoaded) onLoaded(asset);
    }

    // Drops one reference; the last one releases the asset and forgets it.
    void Unload(std::string_view path);
    // Unloads a cached bundle (with the objects made from it when asked) and
    // forgets it; cache entries of its assets stay.
    void UnloadAssetBundle(std::string_view bundlePath, bool unloadAllLoadedObjects = false);
    // Releases every cached asset, unloads every bundle with its objects and
    // empties the caches.
    void ClearCache();

    // The loads the path's entry has served; 0 when it is not cached.
    std::int32_t ReferenceCount(std::string_view path) const;
    bool IsCached(std::string_view path) const { return k_ResourceCache.find(path) != k_ResourceCache.end(); }
    bool IsBundleCached(std::string_view bundlePath) const {
        return k_AssetBundleCache.find(bundlePath) != k_AssetBundleCache.end();
    }

private:
    template <class T>
    T* LoadTemplate(std::string_view path) {
        const std::string key(path);
        if (auto cached = k_ResourceCache.find(key); cached != k_ResourceCache.end()) {
            if (engine::Object* object = cached->second.Get(); object && !object->IsMarkedForDestroy()) {
                T* asset = dynamic_cast<T*>(object);
                if (asset) ++k_ReferenceCount[key];
                return asset;
            }
            // Destroyed behind the cache's back: load it afresh.
            Forget(key);
        }
        T* asset = engine::Resources::Load<T>(path);
        if (!asset) {
            Logg::LogError(std::string(Texts::kResourceNotFound) + key);
            return nullptr;
        }
        AddReference(key, asset);
        return asset;
    }

    template <class T>
    T* SpawnPooled(T* asset, std::string_view path) {
        PoolManager* pool = Main::Pool();
        if (!pool) {
            Logg::LogError(std::string(Texts::kResourcePoolMissing) + std::string(path));
            return nullptr;
        }
        return pool->Spawn<T>(Texts::kGroupResourcesManager, asset, transform());
    }

    engine::Ref<engine::AssetBundle> CachedBundle(const std::string& bundlePath);
    // Counts one more load of `key`, entering it into the cache when new.
    void AddReference(const std::string& key, engine::Object* asset);
    void Forget(const std::string& key);
    // Frees an asset the way it was loaded: text and configuration assets
    // through the engine's resources, bundle assets directly; prefab
    // prototypes stay, since copies rely on them.
    static void ReleaseAsset(engine::Object* asset);

    std::map<std::string, engine::Ref<engine::Object>, std::less<>> k_ResourceCache;
    std::map<std::string, std::int32_t, std::less<>> k_ReferenceCount;
    std::map<std::string, engine::Ref<engine::AssetBundle>, std::less<>> k_AssetBundleCache;
};

} // namespace Kivo
