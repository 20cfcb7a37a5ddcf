#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/detail/ObjectLifetime.h"

namespace engine {

// The cache of one asset loader: loaded assets by resource path. The assets
// are kept objects (the object lifetime owns them), so forgetting a path
// never frees one; a destroyed asset is dropped and loaded again.
template <class T>
class AssetCache {
public:
    // The live asset of the path, or null.
    T* Find(std::string_view path) {
        const auto it = _assets.find(path);
        if (it == _assets.end()) return nullptr;
        if (T* asset = it->second.Get(); asset && !asset->IsMarkedForDestroy()) return asset;
        _assets.erase(it);
        return nullptr;
    }

    // Hands the asset to the object lifetime and remembers it under the path.
    T* Keep(std::string_view path, std::unique_ptr<T> asset) {
        auto* kept = static_cast<T*>(ObjectLifetime::Keep(std::move(asset)));
        _assets[std::string(path)] = Ref<T>(kept);
        return kept;
    }

    void Clear() { _assets.clear(); }

private:
    std::map<std::string, Ref<T>, std::less<>> _assets;
};

} // namespace engine
