/*
 * Reads JSON bundle files on background threads and makes the assets they list on demand.
 * LoadFromFileAsync starts a reader thread for a path; the reader posts its parsed entries to a
 * locked queue, and DrainBundleWork, run in the frame's hand-off phase, joins the thread, wraps
 * the entries in an AssetBundle and completes the request. Asynchronous asset loads wait in a list
 * for the same step. LoadAsset turns an entry into an object at first use and remembers it by name
 * until Unload. All of this shares one BundleState.
 */
#include "engine/assets/AssetBundle.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/assets/ConfigAsset.h"
#include "engine/assets/JsonFields.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/base/Console.h"
#include "engine/base/RuntimeReset.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/detail/ObjectLifetime.h"
#include "engine/platform/Application.h"
#include "engine/scenes/Prefabs.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// What the background thread hands back for one bundle file.
struct ReadResult {
    // The path as requested, not the file found on disk, because FinishRead uses it as the key
    // into inFlight.
    std::string path;
    std::vector<AssetBundle::Entry> entries;
    std::string error;  // empty when the file read and checked
};

// A path being read, shared by every request for it until the hand-off. The reader must be joined
// before the entry goes, since destroying a joinable std::thread ends the program.
struct InFlight {
    std::shared_ptr<AssetBundleCreateRequest> request;
    std::thread reader;
};

struct AssetLoad {
    // A Ref and not a pointer, because the bundle may be destroyed between the request and the
    // hand-off.
    Ref<AssetBundle> bundle;
    std::string name;
    const TypeInfo* type;
    std::shared_ptr<AssetBundleRequest> request;
};

// Loads in flight and loaded bundles live on the main thread; only the
// finished reads cross over, through a locked queue that the frame's
// hand-off step swaps out.
struct BundleState {
    std::map<std::string, InFlight, std::less<>> inFlight;
    std::map<std::string, Ref<AssetBundle>, std::less<>> loaded;
    std::vector<AssetLoad> assetLoads;

    std::mutex finishedLock;
    std::vector<ReadResult> finished;
    std::atomic<bool> hasFinished{false};

    // The flag is set under the lock, after the push, so TakeFinished can't clear it while this
    // result is still queued.
    void Post(ReadResult result) {
        std::lock_guard<std::mutex> guard(finishedLock);
        finished.push_back(std::move(result));
        hasFinished.store(true, std::memory_order_release);
    }
    // The flag spares idle frames the lock. A result posted just after the check is picked up in
    // the next frame. Swapping keeps the lock short, as the results are handled after it is
    // released.
    std::vector<ReadResult> TakeFinished() {
        std::vector<ReadResult> taken;
        if (!hasFinished.load(std::memory_order_acquire)) return taken;
        std::lock_guard<std::mutex> guard(finishedLock);
        taken.swap(finished);
        hasFinished.store(false, std::memory_order_release);
        return taken;
    }
};

BundleState& S() {
    static BundleState state;
    return state;
}

// The persistent data folder comes first, so a file there wins over one with the same path in the
// assets folder. Returns an empty string when neither has it.
std::string FindBundleFile(std::string_view path) {
    std::error_code error;
    for (const std::string& folder : {Application::persistentDataPath(), Application::assetsPath()}) {
        if (folder.empty()) continue;
        const std::string file = folder + "/" + std::string(path);
        if (fs::is_regular_file(file, error)) return file;
    }
    return {};
}

// Runs on the background thread: touches files and text only.
ReadResult ReadBundleFile(std::string path) {
    ReadResult result;
    result.path = path;
    const std::string file = FindBundleFile(path);
    if (file.empty()) {
        result.error = "no bundle file was found";
        return result;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    if (!in && !in.eof()) {
        result.error = "the file can't be read";
        return result;
    }
    // The return value isn't needed: each failure sets the error text, and FinishRead checks that
    // before it touches the entries, which may be half filled.
    AssetBundle::ParseIndex(content.str(), result.entries, result.error);
    return result;
}

void FinishRead(BundleState& state, ReadResult result) {
    auto it = state.inFlight.find(result.path);
    if (it == state.inFlight.end()) return;
    // Copied out because erasing the flight drops its reference. The join below is brief, as the
    // reader has already posted its result and only has to return.
    std::shared_ptr<AssetBundleCreateRequest> request = it->second.request;
    if (it->second.reader.joinable()) it->second.reader.join();
    state.inFlight.erase(it);
    if (!result.error.empty()) {
        Console::LogError("AssetBundle: can't load '" + result.path + "': " + result.error + ".");
        request->Complete();
        return;
    }
    auto bundle = std::make_unique<AssetBundle>();
    bundle->SetName(result.path);
    AssetBundle* raw = static_cast<AssetBundle*>(ObjectLifetime::Keep(std::move(bundle)));
    raw->Adopt(result.path, std::move(result.entries));
    // Stored before the request is delivered, so a callback that asks for the same path gets this
    // bundle and starts no second read.
    state.loaded[result.path] = Ref<AssetBundle>(raw);
    request->Deliver(raw);
}

// Bundles are finished before the asset loads are swapped out, so an asset requested from a
// bundle's completion callback is still served in this step.
void DrainBundleWork() {
    BundleState& state = S();
    for (ReadResult& result : state.TakeFinished()) FinishRead(state, std::move(result));
    // Asset loads asked for before this step complete now; those asked for
    // by a completion callback wait for the next frame.
    std::vector<AssetLoad> loads;
    loads.swap(state.assetLoads);
    for (AssetLoad& load : loads) {
        Object* asset = nullptr;
        if (AssetBundle* bundle = load.bundle.Get()) asset = bundle->LoadAsset(load.name, *load.type);
        load.request->Deliver(asset);
    }
}

// Joining comes first: after it no reader can post any more, so the last TakeFinished empties the
// queue for good and no old result can reach a later load of the same path.
void JoinAllReaders() {
    BundleState& state = S();
    for (auto& [path, flight] : state.inFlight)
        if (flight.reader.joinable()) flight.reader.join();
    state.inFlight.clear();
    state.loaded.clear();
    state.assetLoads.clear();
    state.TakeFinished();
}

const FrameHookRegistrar kFrameHook{FramePhase::DrainHandOffs, &DrainBundleWork};
const RuntimeResetRegistrar kReset{&JoinAllReaders};

// Keep in step with ParseIndex and Make: both treat whatever is neither text nor prefab as config,
// so a new kind needs its own branch there.
bool IsKnownKind(const std::string& kind) { return kind == "text" || kind == "config" || kind == "prefab"; }

} // namespace

void AssetBundleCreateRequest::Deliver(AssetBundle* bundle) {
    _bundle = Ref<AssetBundle>(bundle);
    Complete();
}

void AssetBundleRequest::Deliver(Object* asset) {
    _asset = Ref<Object>(asset);
    Complete();
}

// Runs on the reader thread and touches only its arguments. When it returns false, entries may
// still hold the items before the bad one.
bool AssetBundle::ParseIndex(std::string_view content, std::vector<Entry>& entries, std::string& error) {
    entries.clear();
    const nlohmann::json document = nlohmann::json::parse(content, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        error = "the file is not a JSON object";
        return false;
    }
    const auto assets = document.find("assets");
    if (assets == document.end() || !assets->is_array()) {
        error = "it has no \"assets\" list";
        return false;
    }
    std::set<std::string> names;
    for (const nlohmann::json& item : *assets) {
        // Gives null both for a missing field and for an item that is no object, so the checks
        // below cover the two cases at once.
        const auto field = [&item](const char* name) -> const nlohmann::json* {
            if (!item.is_object()) return nullptr;
            auto found = item.find(name);
            return found != item.end() ? &*found : nullptr;
        };
        const nlohmann::json* name = field("name");
        const nlohmann::json* kind = field("kind");
        if (!name || !name->is_string() || name->get<std::string>().empty() || !kind || !kind->is_string() ||
            !IsKnownKind(kind->get<std::string>())) {
            error = "an asset needs a \"name\" and a \"kind\" of text, config or prefab";
            return false;
        }
        Entry entry;
        entry.name = name->get<std::string>();
        entry.kind = kind->get<std::string>();
        // Names must be unique because LoadAsset and its cache look assets up by name alone.
        if (!names.insert(entry.name).second) {
            error = "the asset '" + entry.name + "' is listed twice";
            return false;
        }
        // Entry.text means something different per kind: the content of a text, the full class
        // name of a config, the path of a prefab.
        const char* valueField = entry.kind == "text" ? "text" : entry.kind == "config" ? "class" : "path";
        const nlohmann::json* value = field(valueField);
        if (!value || !value->is_string()) {
            error = "the asset '" + entry.name + "' needs a \"" + valueField + "\" text";
            return false;
        }
        entry.text = value->get<std::string>();
        if (entry.kind == "config") {
            const nlohmann::json* fields = field("fields");
            if (fields && !fields->is_object()) {
                error = "the \"fields\" of '" + entry.name + "' are not an object";
                return false;
            }
            // Kept as JSON text, which Make parses again on the main thread when the asset is
            // first asked for. Missing fields become an empty object.
            entry.fields = fields ? fields->dump() : "{}";
        }
        entries.push_back(std::move(entry));
    }
    return true;
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(std::string_view path) {
    BundleState& state = S();
    if (auto it = state.inFlight.find(path); it != state.inFlight.end()) return it->second.request;
    if (auto it = state.loaded.find(path); it != state.loaded.end()) {
        // A bundle marked for destruction counts as gone: its record is erased and the file is
        // read anew.
        if (AssetBundle* bundle = it->second.Get(); bundle && !bundle->IsMarkedForDestroy()) {
            auto request = std::make_shared<AssetBundleCreateRequest>();
            request->Deliver(bundle);
            return request;
        }
        state.loaded.erase(it);
    }
    // Entered before the reader starts, so its result finds the flight. The reference stays valid
    // because std::map doesn't move its elements.
    InFlight& flight = state.inFlight[std::string(path)];
    flight.request = std::make_shared<AssetBundleCreateRequest>();
    if (!Resources::IsValidPath(path)) {
        // Refused without touching the file system; it completes like any
        // other failed load, in the next hand-off step.
        state.Post(ReadResult{std::string(path), {}, "it is not a bundle path (names separated by '/', no '..')"});
        return flight.request;
    }
    // The path is copied into the thread, since the caller's view may be gone before the read
    // ends.
    flight.reader = std::thread([pathText = std::string(path)] { S().Post(ReadBundleFile(pathText)); });
    return flight.request;
}

std::vector<AssetBundle*> AssetBundle::GetAllLoadedAssetBundles() {
    std::vector<AssetBundle*> bundles;
    for (const auto& [path, ref] : S().loaded)
        if (AssetBundle* bundle = ref.Get(); bundle && !bundle->IsMarkedForDestroy()) bundles.push_back(bundle);
    return bundles;
}

void AssetBundle::Adopt(std::string path, std::vector<Entry> entries) {
    _path = std::move(path);
    _entries = std::move(entries);
}

bool AssetBundle::Contains(std::string_view assetName) const {
    for (const Entry& entry : _entries)
        if (entry.name == assetName) return true;
    return false;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    for (const Entry& entry : _entries) names.push_back(entry.name);
    return names;
}

// Text and config objects are new and handed to ObjectLifetime, while a prefab is borrowed from
// Prefabs, which is why Unload treats it differently.
Object* AssetBundle::Make(const Entry& entry) {
    if (entry.kind == "text") {
        auto asset = std::make_unique<TextAsset>(entry.text, entry.name);
        return ObjectLifetime::Keep(std::move(asset));
    }
    if (entry.kind == "prefab") return Prefabs::Prototype(entry.text);
    const TypeInfo* type = TypeRegistry::FindByFullName(entry.text);
    // An unknown class and a class without a factory both end up as null here and share the error
    // below.
    ConfigAsset::Factory factory = type ? ConfigAsset::FactoryOf(*type) : nullptr;
    if (!factory) {
        Console::LogError("AssetBundle: '" + _path + "' names the class '" + entry.text + "' for '" + entry.name +
                          "', which is no registered configuration class.");
        return nullptr;
    }
    std::unique_ptr<ConfigAsset> asset = factory();
    asset->SetName(entry.name);
    ConfigAsset& target = *asset;
    JsonFields::ReadDocument(entry.fields, "Bundle '" + _path + "/" + entry.name + "'",
                             [&target](const JsonFields& fields) { target.Read(fields); });
    return ObjectLifetime::Keep(std::move(asset));
}

// The type is checked only after the asset is found or made, so a call with the wrong type returns
// null but still leaves the asset cached. An asset destroyed since its last use is made again.
Object* AssetBundle::LoadAsset(std::string_view assetName, const TypeInfo& type) {
    Object* asset = nullptr;
    if (auto it = _loaded.find(assetName); it != _loaded.end()) asset = it->second.Get();
    if (!asset) {
        const Entry* entry = nullptr;
        for (const Entry& candidate : _entries)
            if (candidate.name == assetName) entry = &candidate;
        if (!entry) return nullptr;
        asset = Make(*entry);
        if (!asset) return nullptr;
        _loaded[std::string(assetName)] = Ref<Object>(asset);
    }
    if (&type == &Object::StaticType()) return asset;
    if (asset->GetType().IsSubclassOf(type)) return asset;
    // A prefab entry also answers for a component on its root.
    if (auto* root = dynamic_cast<GameObject*>(asset); root && type.isComponent) return root->GetComponent(type);
    return nullptr;
}

// Even a cached asset is delivered only by the next DrainBundleWork. The type's address is kept
// until then, so it must outlive the call.
std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(std::string_view assetName, const TypeInfo& type) {
    auto request = std::make_shared<AssetBundleRequest>();
    S().assetLoads.push_back({Ref<AssetBundle>(this), std::string(assetName), &type, request});
    return request;
}

// With false, the assets made so far live on but are forgotten here, so loading the bundle again
// makes new ones. The bundle destroys itself as well and must not be used afterwards.
void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    BundleState& state = S();
    // The path may already belong to a newer bundle, loaded after this one was marked for
    // destruction, so only its own record is erased.
    if (auto it = state.loaded.find(_path); it != state.loaded.end() && it->second.Get() == this)
        state.loaded.erase(it);
    for (auto& [name, ref] : _loaded) {
        Object* asset = ref.Get();
        // Prototypes belong to the prefab registry; the bundle only lent them.
        if (!unloadAllLoadedObjects || !asset || dynamic_cast<GameObject*>(asset)) continue;
        Object::Destroy(asset);
    }
    _loaded.clear();
    Object::Destroy(this);
}

// Knows only objects made by bundles that are still loaded: assets that outlive Unload(false) give
// false, and so does a component obtained from a prefab's root, as the cache holds the root
// itself.
bool AssetBundle::IsBundleAsset(const Object* object) {
    if (!object) return false;
    for (const auto& [path, ref] : S().loaded)
        if (const AssetBundle* bundle = ref.Get())
            for (const auto& [name, asset] : bundle->_loaded)
                if (asset.Get() == object) return true;
    return false;
}

} // namespace engine
