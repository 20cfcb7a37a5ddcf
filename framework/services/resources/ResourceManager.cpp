/*
 * Keeps the books behind the loads in three maps: assets by key, the number of loads each key
 * served, and bundles by path. AddReference enters an asset and its count together, and Forget or
 * ClearCache drops both, so a key is in both maps or in neither. Unload lowers the count and
 * releases the asset at zero, while ClearCache releases without looking at counts. Bundles have no
 * count, so a single UnloadAssetBundle call ends their entry.
 */
#include "framework/services/resources/ResourceManager.h"

#include "engine/assets/ConfigAsset.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Kivo {

std::int32_t ResourceManager::ReferenceCount(std::string_view path) const {
    auto found = k_ReferenceCount.find(path);
    return found == k_ReferenceCount.end() ? 0 : found->second;
}

engine::Ref<engine::AssetBundle> ResourceManager::CachedBundle(const std::string& bundlePath) {
    auto found = k_AssetBundleCache.find(bundlePath);
    if (found == k_AssetBundleCache.end()) return {};
    engine::AssetBundle* bundle = found->second.Get();
    if (bundle && !bundle->IsMarkedForDestroy()) return found->second;
    // A destroyed bundle must leave the map here, so that the caller sees an empty reference and
    // loads the file again.
    k_AssetBundleCache.erase(found);
    return {};
}

void ResourceManager::AddReference(const std::string& key, engine::Object* asset) {
    k_ResourceCache[key] = engine::Ref<engine::Object>(asset);
    // A new key starts from the map's default of 0, so its first load makes the count 1.
    ++k_ReferenceCount[key];
}

void ResourceManager::Forget(const std::string& key) {
    k_ResourceCache.erase(key);
    k_ReferenceCount.erase(key);
}

void ResourceManager::ReleaseAsset(engine::Object* asset) {
    if (!asset || asset->IsMarkedForDestroy()) return;
    if (dynamic_cast<engine::GameObject*>(asset) || dynamic_cast<engine::Component*>(asset)) return;
    // Only assets read from the packaged resources carry their path.
    const auto* text = dynamic_cast<engine::TextAsset*>(asset);
    const auto* config = dynamic_cast<engine::ConfigAsset*>(asset);
    if ((text && !text->path().empty()) || (config && !config->path().empty()))
        engine::Resources::UnloadAsset(asset);
    else
        engine::Object::Destroy(asset);
}

void ResourceManager::Unload(std::string_view path) {
    auto found = k_ResourceCache.find(path);
    if (found == k_ResourceCache.end()) return;
    // Forget erases from two maps by this key, so it needs a copy: a reference into the entry
    // would dangle after the first erase.
    const std::string key = found->first;
    // After three loads the first two calls stop here with 2 and 1 left, and the third goes on to
    // release.
    if (--k_ReferenceCount[key] > 0) return;
    ReleaseAsset(found->second.Get());
    Forget(key);
}

void ResourceManager::UnloadAssetBundle(std::string_view bundlePath, bool unloadAllLoadedObjects) {
    auto found = k_AssetBundleCache.find(bundlePath);
    if (found == k_AssetBundleCache.end()) return;
    if (engine::AssetBundle* bundle = found->second.Get(); bundle && !bundle->IsMarkedForDestroy())
        bundle->Unload(unloadAllLoadedObjects);
    k_AssetBundleCache.erase(found);
}

void ResourceManager::ClearCache() {
    for (auto& [path, asset] : k_ResourceCache) ReleaseAsset(asset.Get());
    for (auto& [path, bundle] : k_AssetBundleCache)
        if (engine::AssetBundle* b = bundle.Get(); b && !b->IsMarkedForDestroy()) b->Unload(true);
    k_ResourceCache.clear();
    k_ReferenceCount.clear();
    k_AssetBundleCache.clear();
}

} // namespace Kivo
