#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

// Loading by resource path ("Screens/HomeUI", "Localization/Languages",
// "Kivo/MainModules"): the path has no extension and stays inside the assets.
//
// - A game object or component class: the root (or the root's component) of
//   the prefab registered under the path, its prototype built on first use
//   (see Prefabs). Copy it with Instantiate; do not change it.
// - TextAsset: the file assets/<path>.txt, .csv, .json, .xml or .bytes read
//   as text.
// - A configuration class (derived from ConfigAsset, registered with
//   ENGINE_CONFIG_ASSET): assets/<path>.json read into a new object of that
//   class.
// Loaded assets are cached: the same path gives the same object until it is
// unloaded. Load answers null for a missing path or a wrong type; LoadRequired
// also writes the engine's error line. A path that could leave the assets
// folder (absolute, "..", backslashes) is refused with an error line.
class Resources {
public:
    template <class T>
    static T* Load(std::string_view path) {
        static_assert(std::is_base_of_v<Object, T>, "Resources load engine objects");
        return dynamic_cast<T*>(Load(path, T::StaticType(), false));
    }
    template <class T>
    static T* LoadRequired(std::string_view path) {
        static_assert(std::is_base_of_v<Object, T>, "Resources load engine objects");
        return dynamic_cast<T*>(Load(path, T::StaticType(), true));
    }
    // Everything of the type under a folder ("" for all), sorted by path:
    // prefabs for game object and component types, files for assets.
    template <class T>
    static std::vector<T*> LoadAll(std::string_view folder) {
        static_assert(std::is_base_of_v<Object, T>, "Resources load engine objects");
        std::vector<T*> found;
        for (Object* o : LoadAll(folder, T::StaticType()))
            if (T* t = dynamic_cast<T*>(o)) found.push_back(t);
        return found;
    }

    static Object* Load(std::string_view path, const TypeInfo& type, bool required = false);
    static std::vector<Object*> LoadAll(std::string_view folder, const TypeInfo& type);

    // Drops a loaded text or configuration asset: it is destroyed (at the end
    // of the frame) and the next Load reads the file again. Prototypes are
    // refused with an error line: copies and templates kept in fields rely on them.
    static void UnloadAsset(Object* asset);
    // Forgets the cache entries of assets that were destroyed. Completes at once.
    static std::shared_ptr<AsyncOperation> UnloadUnusedAssets();

    // Other kinds of assets plug in here at start-up: a loader serves the
    // given class and its subclasses, keeps its own cache and answers null
    // for a path it does not have.
    using Loader = std::function<Object*(std::string_view path, const TypeInfo& requested)>;
    static void AddLoader(const TypeInfo& type, Loader loader);

    // A path made of plain names separated by '/': not empty, not absolute,
    // no "." or ".." part, no backslash.
    static bool IsValidPath(std::string_view path);
    // The file of the assets folder that holds `path`, trying the extensions
    // in order; empty when there is none.
    static std::string FindAssetFile(std::string_view path, const std::vector<std::string>& extensions);
};

} // namespace engine
