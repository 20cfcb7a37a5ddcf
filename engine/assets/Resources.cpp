/*
 * Finds assets by path and type, loading them on first request and answering later requests from a
 * cache. Load checks the path, tries prefabs for types that can come from one, then hands over to
 * the registered loader closest to the type; the built-in loaders make text and configuration
 * assets. New assets are given to ObjectLifetime, while the caches hold only references to them,
 * so a cached entry is tested before it is returned. LoadAll gathers paths and sends them back
 * through Load, and UnloadAsset drops the cache entry before destroying the asset.
 */
#include "engine/assets/Resources.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <utility>

#include "engine/assets/ConfigAsset.h"
#include "engine/base/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/detail/ObjectLifetime.h"
#include "engine/scenes/Prefabs.h"
#include "engine/core/Ref.h"
#include "engine/base/RuntimeReset.h"
#include "engine/assets/TextAsset.h"
#include "engine/platform/Application.h"
#include "engine/assets/JsonFields.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// The order is the search order: when "data.txt" and "data.json" both exist, the path "data" gives
// the first.
const std::vector<std::string>& TextExtensions() {
    static const std::vector<std::string> extensions{".txt", ".csv", ".json", ".xml", ".bytes"};
    return extensions;
}
const std::vector<std::string>& ConfigExtensions() {
    static const std::vector<std::string> extensions{".json"};
    return extensions;
}

// The type is compared by address and must live as long as the registry.
struct LoaderEntry {
    const TypeInfo* type;
    Resources::Loader loader;
};

// Loaders are added during static initialisation, so the list is built on first use rather than at
// a point that depends on the order of source files.
std::vector<LoaderEntry>& Loaders() {
    static std::vector<LoaderEntry> loaders;
    return loaders;
}

// Texts are keyed by path alone, and their transparent comparison allows a lookup by string_view
// without making a string. Configurations are keyed by path and class, so one file read as two
// classes gives two separate assets.
struct Caches {
    std::map<std::string, Ref<TextAsset>, std::less<>> texts;
    std::map<std::pair<std::string, const TypeInfo*>, Ref<ConfigAsset>> configs;
};

Caches& C() {
    static Caches caches;
    return caches;
}

// The assets themselves are owned by the object lifetime (kept objects), so
// the reset only forgets the cache; the objects die with the kept list.
const RuntimeResetRegistrar kReset{[] {
    C().texts.clear();
    C().configs.clear();
}};

// An asset already marked for destruction counts as absent, so a load in the same frame makes a
// new one instead of returning one about to die.
template <class T>
bool Usable(const Ref<T>& ref) {
    T* asset = ref.Get();
    return asset && !asset->IsMarkedForDestroy();
}

// "Kivo/ConfigInit" gives "ConfigInit"; a path without a slash is returned whole.
std::string LastPart(std::string_view path) {
    const size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Binary mode keeps line endings and other bytes as they are in the file. An empty file succeeds
// with an empty text, because only the input stream is tested after the copy.
bool ReadFile(const std::string& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) return false;
    text = std::move(content).str();
    return true;
}

Object* LoadText(std::string_view path, const TypeInfo& requested) {
    // Only plain text assets can be made from a file.
    if (&requested != &TextAsset::StaticType() && &requested != &Object::StaticType()) return nullptr;
    Caches& c = C();
    if (auto it = c.texts.find(path); it != c.texts.end()) {
        if (Usable(it->second)) return it->second.Get();
        // A stale entry is removed at once, so the cache holds no dead reference even if the file
        // can't be read again.
        c.texts.erase(it);
    }
    const std::string file = Resources::FindAssetFile(path, TextExtensions());
    // A missing file is not logged here; Load decides whether that is an error from its required
    // argument.
    if (file.empty()) return nullptr;
    std::string text;
    if (!ReadFile(file, text)) {
        Console::LogError("Resources: can't read the file '" + file + "'.");
        return nullptr;
    }
    auto asset = std::make_unique<TextAsset>(std::move(text), LastPart(path));
    asset->SetPath(std::string(path));
    // Ownership moves to the object lifetime here, and the raw pointer it returns is what the
    // cache and the caller refer to.
    auto* raw = static_cast<TextAsset*>(ObjectLifetime::Keep(std::move(asset)));
    c.texts[std::string(path)] = Ref<TextAsset>(raw);
    return raw;
}

Object* LoadConfig(std::string_view path, const TypeInfo& requested) {
    Caches& c = C();
    const std::string key(path);
    if (auto it = c.configs.find({key, &requested}); it != c.configs.end()) {
        if (Usable(it->second)) return it->second.Get();
        c.configs.erase(it);
    }
    ConfigAsset::Factory factory = ConfigAsset::FactoryOf(requested);
    // Only an exact class has a factory, so a request by base class never reads a file; it can
    // succeed only after a load under a derived class. An abstract base adds no error of its own,
    // as it could not be registered anyway.
    if (!factory) {
        // A base class: whatever was loaded from that path under a class derived from it.
        for (const auto& [entryKey, ref] : c.configs)
            if (entryKey.first == key && entryKey.second->IsSubclassOf(requested) && Usable(ref)) return ref.Get();
        if (!requested.isAbstract)
            Console::LogError("Resources: '" + requested.fullName +
                              "' can't be loaded from a file: register the class with ENGINE_CONFIG_ASSET.");
        return nullptr;
    }
    const std::string file = Resources::FindAssetFile(path, ConfigExtensions());
    if (file.empty()) return nullptr;
    std::string text;
    if (!ReadFile(file, text)) {
        Console::LogError("Resources: can't read the file '" + file + "'.");
        return nullptr;
    }
    // The asset starts with its constructor's values, and its name and path are set before Read
    // runs, so Read can use them.
    std::unique_ptr<ConfigAsset> asset = factory();
    asset->SetName(LastPart(path));
    asset->SetPath(key);
    ConfigAsset& target = *asset;
    // The result is ignored on purpose of the defaults: a file that is not valid JSON logs its
    // error and still gives an asset with the constructor's values. That asset is cached, so the
    // file is not read again until the entry is dropped.
    JsonFields::ReadDocument(text, "Config '" + key + "'", [&target](const JsonFields& fields) {
        // An exception from a class's own Read ends that read but not the load; fields set before
        // it keep their new values.
        try {
            target.Read(fields);
        } catch (const std::exception& error) {
            Console::LogException(error);
        }
    });
    auto* raw = static_cast<ConfigAsset*>(ObjectLifetime::Keep(std::move(asset)));
    c.configs[{key, &requested}] = Ref<ConfigAsset>(raw);
    return raw;
}

// Initialising this constant registers the built-in loaders before main uses them; the value
// itself carries no information.
const bool kBuiltInLoaders = [] {
    Resources::AddLoader(TextAsset::StaticType(), &LoadText);
    Resources::AddLoader(ConfigAsset::StaticType(), &LoadConfig);
    return true;
}();

// Any object, a component or a game object may come from a prefab; other types go straight to the
// loaders.
bool WantsPrefab(const TypeInfo& type) {
    return &type == &Object::StaticType() || type.isComponent || type.IsSubclassOf(GameObject::StaticType());
}

const LoaderEntry* LoaderFor(const TypeInfo& type) {
    // A request for any object falls back to text.
    const TypeInfo& wanted = &type == &Object::StaticType() ? TextAsset::StaticType() : type;
    // Among the loaders whose type is the wanted type or a base of it, the most derived wins. A
    // configuration class is normally served by the ConfigAsset loader, but one added for that
    // class itself would be chosen over it.
    const LoaderEntry* best = nullptr;
    for (const LoaderEntry& entry : Loaders())
        if (wanted.IsSubclassOf(*entry.type) && (!best || entry.type->IsSubclassOf(*best->type))) best = &entry;
    return best;
}

} // namespace

// Accepts "GamePlay/Hero" and refuses "/Hero", "a//b", "a/" and "../a". This keeps a joined path
// textually below the assets folder, so code that builds file names from a path must call it
// first.
bool Resources::IsValidPath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    size_t start = 0;
    // Running up to and including the end makes a trailing slash produce an empty last part, which
    // is then refused.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) slash = path.size();
        const std::string_view part = path.substr(start, slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        // Backslashes and colons would be separators or drive marks on Windows, and a zero
        // character would cut the name short in system calls.
        for (char ch : part)
            if (ch == '\\' || ch == '\0' || ch == ':') return false;
        start = slash + 1;
    }
    return true;
}

// Resource paths carry no extension: "levels/one" is tried with each given extension in turn, and
// the first regular file wins. An empty result stands for both an invalid path and no match.
std::string Resources::FindAssetFile(std::string_view path, const std::vector<std::string>& extensions) {
    if (!IsValidPath(path)) return {};
    const std::string base = Application::assetsPath() + "/" + std::string(path);
    std::error_code error;
    for (const std::string& extension : extensions) {
        const std::string file = base + extension;
        // The error-code overload does not throw on a file system failure, so an unreadable
        // location simply counts as no match.
        if (fs::is_regular_file(file, error)) return file;
    }
    return {};
}

void Resources::AddLoader(const TypeInfo& type, Loader loader) {
    // An empty loader is ignored, as calling an empty function later would throw.
    if (loader) Loaders().push_back({&type, std::move(loader)});
}

Object* Resources::Load(std::string_view path, const TypeInfo& type, bool required) {
    if (!IsValidPath(path)) {
        Console::LogError("Resources: '" + std::string(path) +
                          "' is not a resource path (names separated by '/', inside the assets folder).");
        return nullptr;
    }
    // Prefabs come before files, so a request for any object prefers a prefab over a text of the
    // same path. Once a prefab is found, the loaders are not tried, even when it lacks the
    // requested component.
    if (WantsPrefab(type) && Prefabs::Has(path)) {
        GameObject* root = Prefabs::Prototype(path);
        if (!root) return nullptr;  // the builder's failure is already reported
        // The prototype itself is returned, not a copy, so changes made through this pointer
        // change the prototype.
        if (&type == &Object::StaticType() || type.IsSubclassOf(GameObject::StaticType())) return root;
        Component* component = root->GetComponent(type);
        if (!component && required)
            Console::LogError("Resources: the prefab '" + std::string(path) + "' has no " + type.shortName +
                              " on its root.");
        return component;
    }
    Object* found = nullptr;
    if (const LoaderEntry* loader = LoaderFor(type)) found = loader->loader(path, type);
    if (!found && required)
        Console::LogError("Resources: no " + type.shortName + " was found at '" + std::string(path) + "'.");
    return found;
}

std::vector<Object*> Resources::LoadAll(std::string_view folder, const TypeInfo& type) {
    std::vector<Object*> found;
    if (!folder.empty() && !IsValidPath(folder)) {
        Console::LogError("Resources: '" + std::string(folder) + "' is not a resource folder.");
        return found;
    }
    // The closing slash keeps the folder "UI" from matching "UIExtra/Panel"; an empty folder gives
    // an empty prefix that matches all prefab paths.
    const std::string prefix = folder.empty() ? std::string() : std::string(folder) + "/";
    if (WantsPrefab(type)) {
        for (const std::string& path : Prefabs::Paths())
            if (path.compare(0, prefix.size(), prefix) == 0)
                if (Object* o = Load(path, type)) found.push_back(o);
        // Component and game object requests end here, as they have no files to scan; a request
        // for any object goes on to collect texts.
        if (&type != &Object::StaticType()) return found;
    }
    const bool text = &type == &Object::StaticType() || type.IsSubclassOf(TextAsset::StaticType());
    const bool config = type.IsSubclassOf(ConfigAsset::StaticType());
    if (!text && !config) return found;
    const std::vector<std::string>& extensions = text ? TextExtensions() : ConfigExtensions();
    const fs::path root = fs::path(Application::assetsPath()) / std::string(folder);
    std::error_code error;
    if (!fs::is_directory(root, error)) return found;
    // The set sorts the paths and merges files that differ only in extension: "a.txt" and "a.json"
    // both become "a" and are loaded once.
    std::set<std::string> paths;
    for (auto it = fs::recursive_directory_iterator(root, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        const std::string extension = it->path().extension().string();
        if (std::find(extensions.begin(), extensions.end(), extension) == extensions.end()) continue;
        // Made relative to the assets folder rather than the scanned one, since Load expects a
        // full resource path: "GamePlay/data.csv" becomes "GamePlay/data". The generic form uses
        // '/' on Windows as well.
        fs::path relative = it->path().lexically_relative(Application::assetsPath());
        relative.replace_extension();
        paths.insert(relative.generic_string());
    }
    // File names on disk may break the path rules, for example with a colon; skipping them here
    // avoids an error line from Load for each.
    for (const std::string& path : paths)
        if (IsValidPath(path))
            if (Object* o = Load(path, type)) found.push_back(o);
    return found;
}

void Resources::UnloadAsset(Object* asset) {
    if (!asset) return;
    Caches& c = C();
    bool cached = false;
    // The caches are searched by object because the caller gives no path; erase returns the next
    // iterator, which keeps the loop valid after a removal.
    for (auto it = c.texts.begin(); it != c.texts.end();) {
        if (it->second.Get() == asset) {
            it = c.texts.erase(it);
            cached = true;
        } else {
            ++it;
        }
    }
    for (auto it = c.configs.begin(); it != c.configs.end();) {
        if (it->second.Get() == asset) {
            it = c.configs.erase(it);
            cached = true;
        } else {
            ++it;
        }
    }
    // Only assets found in the caches are destroyed. Their entries are already gone, so the next
    // Load of the path reads the file anew.
    if (cached) {
        Object::Destroy(asset);
        return;
    }
    // A component of a prototype is traced to its game object, so both get the specific message
    // about prefabs.
    const GameObject* go = dynamic_cast<const GameObject*>(asset);
    if (!go)
        if (const auto* component = dynamic_cast<const Component*>(asset)) go = component->gameObject();
    if (go && Prefabs::IsPrototype(go)) {
        Console::LogError("Resources: can't unload '" + asset->ToString() +
                              "': prototypes of prefabs stay loaded (only text and configuration assets unload).",
                          asset);
        return;
    }
    Console::LogError("Resources: '" + asset->ToString() + "' is not a loaded asset.", asset);
}

// Removes entries whose asset is gone or marked for destruction; live assets stay cached. The work
// is done before returning, so the operation handed back is already complete.
std::shared_ptr<AsyncOperation> Resources::UnloadUnusedAssets() {
    Caches& c = C();
    std::erase_if(c.texts, [](const auto& entry) { return !Usable(entry.second); });
    std::erase_if(c.configs, [](const auto& entry) { return !Usable(entry.second); });
    auto operation = std::make_shared<AsyncOperation>();
    operation->Complete();
    return operation;
}

} // namespace engine
