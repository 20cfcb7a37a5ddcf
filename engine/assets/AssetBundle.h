#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class AssetBundle;

// A bundle is one file of named assets, shipped with the game (assets
// folder) or downloaded into the persistent-data folder. The file is JSON:
//
//   { "assets": [
//       { "name": "greeting", "kind": "text",   "text": "hello" },
//       { "name": "modules",  "kind": "config", "class": "Kivo.MainModules",
//         "fields": { "_modules": "PoolManager" } },
//       { "name": "hero",     "kind": "prefab", "path": "GamePlay/Hero" } ] }
//
// "text" makes a TextAsset, "config" a configuration asset of the
// registered class read from "fields", "prefab" names the prototype of a
// registered prefab (which the bundle lends and never owns). Names are
// unique within a bundle; an entry that breaks these rules makes the whole
// file a failed load.
//
// A bundle path is relative ("Bundles/level1.bundle"): plain names separated
// by '/', no "..", no backslash, not absolute. The persistent-data folder is
// looked at first, then the assets folder.
//
// LoadFromFileAsync reads and checks the file on a background thread and
// hands the index back to the main thread at the start of a later frame,
// where the operation completes. A missing or malformed file completes with
// no bundle and an error line. Two loads of one path in flight share one
// operation; a path already loaded answers with the loaded bundle.
class AssetBundleCreateRequest : public AsyncOperation {
public:
    // The bundle once done; null for a failed load.
    AssetBundle* assetBundle() const { return _bundle.Get(); }
    // Internal: sets the outcome and completes.
    void Deliver(AssetBundle* bundle);

private:
    Ref<AssetBundle> _bundle;
};

// A named asset being taken from a bundle. It completes at the next frame's
// hand-off step; `asset` is null when the bundle has no such asset of the
// requested class.
class AssetBundleRequest : public AsyncOperation {
public:
    Object* asset() const { return _asset.Get(); }
    // Internal: sets the outcome and completes.
    void Deliver(Object* asset);

private:
    Ref<Object> _asset;
};

class AssetBundle : public Object {
    ENGINE_OBJECT(AssetBundle, Object, "engine", 0)

public:
    AssetBundle() = default;

    static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(std::string_view path);
    // The loaded bundles, by path.
    static std::vector<AssetBundle*> GetAllLoadedAssetBundles();

    const std::string& path() const { return _path; }
    bool Contains(std::string_view assetName) const;
    std::vector<std::string> GetAllAssetNames() const;

    // The asset of that name when it is of `type` (or derives from it); the
    // same object every time until the bundle unloads its objects.
    Object* LoadAsset(std::string_view assetName, const TypeInfo& type);
    template <class T>
    T* LoadAsset(std::string_view assetName) {
        return dynamic_cast<T*>(LoadAsset(assetName, T::StaticType()));
    }
    std::shared_ptr<AssetBundleRequest> LoadAssetAsync(std::string_view assetName, const TypeInfo& type);
    template <class T>
    std::shared_ptr<AssetBundleRequest> LoadAssetAsync(std::string_view assetName) {
        return LoadAssetAsync(assetName, T::StaticType());
    }

    // Forgets the bundle and destroys it (at the end of the frame). With
    // `unloadAllLoadedObjects` the text and configuration assets made from it
    // are destroyed as well; without, they stay usable on their own.
    void Unload(bool unloadAllLoadedObjects);
    // Whether the object was made by a loaded bundle.
    static bool IsBundleAsset(const Object* object);

    // One entry of the file, checked on the background thread.
    struct Entry {
        std::string name;
        std::string kind;   // "text", "config" or "prefab"
        std::string text;   // text: the content; config: the class; prefab: the path
        std::string fields; // config: the fields object as JSON text
    };
    // Parses and checks a bundle file; false with the reason in `error`.
    static bool ParseIndex(std::string_view content, std::vector<Entry>& entries, std::string& error);
    // Internal: gives a freshly made bundle its checked index.
    void Adopt(std::string path, std::vector<Entry> entries);

private:
    Object* Make(const Entry& entry);

    std::string _path;
    std::vector<Entry> _entries;
    // Assets made so far, by name.
    std::map<std::string, Ref<Object>, std::less<>> _loaded;
};

} // namespace engine
