/*
 * Holds configuration text in three layers, defaults, fetched and active, and hands it out by key.
 * A fetch fills only the fetched layer; readers see nothing of it until Activate merges it into
 * the active layer, which wins over the defaults. The local service fetches from a JSON file on
 * its worker, the fake from a script, and both keep their layers in a RemoteConfigValues with its
 * own lock. Callbacks run off the calling thread, after the values they report on are in place.
 */
#include "engine/outside/RemoteConfigService.h"

#include <atomic>

#include <nlohmann/json.hpp>

#include "engine/base/Console.h"
#include "engine/base/RuntimeReset.h"
#include "engine/outside/ServiceSlot.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/text/Format.h"

namespace engine::outside {

namespace {

ServiceSlot<RemoteConfigService, LocalRemoteConfigService>& Slot() {
    static ServiceSlot<RemoteConfigService, LocalRemoteConfigService> slot;
    return slot;
}

constexpr float kDefaultFetchDelay = 0.5f;
std::atomic<float> g_fetchDelay{kDefaultFetchDelay};

const RuntimeResetRegistrar kReset{[] {
    Slot().Use(nullptr);
    g_fetchDelay.store(kDefaultFetchDelay);
}};

// Defaults become text so that they read like fetched values: a bool true gives "true", just as
// dump() does for a JSON true.
std::string DefaultText(const RemoteDefault& value) {
    struct Visitor {
        std::string operator()(const std::string& v) const { return v; }
        std::string operator()(std::int64_t v) const { return ToText(v); }
        std::string operator()(double v) const { return ToText(v); }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
    };
    return std::visit(Visitor{}, value);
}

// The values of the local file; nothing when the file is there but unusable.
std::optional<std::map<std::string, std::string>> ReadLocalFile(const std::string& path) {
    std::map<std::string, std::string> values;
    // An empty map, unlike nullopt, still goes to SetFetched and so drops values fetched earlier
    // but not yet activated.
    if (!Files::Exists(path)) return values;
    std::string error;
    const auto text = Files::ReadText(path, &error);
    if (!text) {
        Console::LogError("RemoteConfigService: cannot read " + path + ": " + error);
        return std::nullopt;
    }
    // The last argument turns parse exceptions off, so bad syntax comes back as a discarded value
    // for the check below.
    const nlohmann::json document = nlohmann::json::parse(*text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        Console::LogError("RemoteConfigService: " + path + " is not a JSON object of values");
        return std::nullopt;
    }
    // Strings lose their quotes and the rest stays JSON text: {"a":"x","b":5,"c":[1,2]} gives x, 5
    // and [1,2].
    for (const auto& [key, value] : document.items()) values[key] = value.is_string() ? value.get<std::string>() : value.dump();
    return values;
}

} // namespace

const char* LastFetchStatusName(LastFetchStatus status) {
    switch (status) {
        case LastFetchStatus::Success: return "Success";
        case LastFetchStatus::Failure: return "Failure";
        case LastFetchStatus::Pending: return "Pending";
    }
    return "Failure";
}

std::shared_ptr<RemoteConfigService> RemoteConfigService::Current() { return Slot().Get(); }
void RemoteConfigService::Use(std::shared_ptr<RemoteConfigService> service) { Slot().Use(std::move(service)); }

// --- values ---

void RemoteConfigValues::SetDefaults(const RemoteDefaults& defaults) {
    std::lock_guard lock(_mutex);
    _defaults.clear();
    // emplace keeps the first of duplicate keys: "a" given as 1 and then as 2 stays "1".
    for (const auto& [key, value] : defaults) _defaults.emplace(key, DefaultText(value));
}

void RemoteConfigValues::SetFetched(std::map<std::string, std::string> fetched) {
    std::lock_guard lock(_mutex);
    _fetched = std::move(fetched);
}

bool RemoteConfigValues::Activate() {
    std::lock_guard lock(_mutex);
    // True for any fetched value, even one equal to the active one; a second call without a new
    // fetch gives false.
    const bool changed = !_fetched.empty();
    // This merges and never removes: active {a:1, b:2} with fetched {b:3} becomes {a:1, b:3}.
    for (auto& [key, value] : _fetched) _active[key] = std::move(value);
    _fetched.clear();
    return changed;
}

std::optional<std::string> RemoteConfigValues::Get(const std::string& key) const {
    std::lock_guard lock(_mutex);
    if (auto it = _active.find(key); it != _active.end()) return it->second;
    if (auto it = _defaults.find(key); it != _defaults.end()) return it->second;
    return std::nullopt;
}

std::vector<std::pair<std::string, std::string>> RemoteConfigValues::All() const {
    std::lock_guard lock(_mutex);
    std::map<std::string, std::string> all = _defaults;
    for (const auto& [key, value] : _active) all[key] = value;
    return {all.begin(), all.end()};
}

void RemoteConfigValues::SetInfo(std::optional<ConfigInfo> info) {
    std::lock_guard lock(_mutex);
    _info = info;
}

std::optional<ConfigInfo> RemoteConfigValues::Info() const {
    std::lock_guard lock(_mutex);
    return _info;
}

// --- local stand-in ---

std::string LocalRemoteConfigService::FilePath() {
    return Files::Join(Application::persistentDataPath(), "remote_config.json");
}

float LocalRemoteConfigService::fetchDelaySeconds() { return g_fetchDelay.load(); }
// The comparison sends NaN to 0 as well as negative values.
void LocalRemoteConfigService::SetFetchDelaySeconds(float seconds) { g_fetchDelay.store(seconds > 0 ? seconds : 0); }

void LocalRemoteConfigService::SetDefaultsAsync(RemoteDefaults defaults, std::function<void()> onDone) {
    // The defaults are readable as soon as this call returns; only the callback waits for the
    // worker.
    _values.SetDefaults(defaults);
    _worker.Post([onDone = std::move(onDone)] {
        if (onDone) onDone();
    });
}

void LocalRemoteConfigService::FetchAsync(double, std::function<void()> onDone) {
    const std::string path = FilePath();
    // Path and delay are taken at the call, so a later change of the delay leaves this fetch
    // alone.
    const float delay = fetchDelaySeconds();
    _worker.PostAfter(delay, [this, path, onDone = std::move(onDone)] {
        auto values = ReadLocalFile(path);
        // A failed read keeps what an earlier fetch brought; only the status changes.
        if (values) _values.SetFetched(std::move(*values));
        _values.SetInfo(ConfigInfo{values ? LastFetchStatus::Success : LastFetchStatus::Failure});
        if (onDone) onDone();
    });
}

void LocalRemoteConfigService::ActivateAsync(std::function<void(bool)> onDone) {
    // Runs behind work already queued, but a fetch still waiting out its delay is not in the queue
    // yet. To get that fetch's values, activate from its callback.
    _worker.Post([this, onDone = std::move(onDone)] {
        const bool changed = _values.Activate();
        if (onDone) onDone(changed);
    });
}

// --- scriptable fake ---

void FakeRemoteConfigService::SetDefaultsAsync(RemoteDefaults defaults, std::function<void()> onDone) {
    _values.SetDefaults(defaults);
    {
        std::lock_guard lock(_mutex);
        _defaults = std::move(defaults);
    }
    if (onDone) RunOnWorkerAndWait(onDone);
}

void FakeRemoteConfigService::FetchAsync(double cacheExpirationSeconds, std::function<void()> onDone) {
    std::map<std::string, std::string> values;
    LastFetchStatus status;
    bool noInfo;
    {
        std::lock_guard lock(_mutex);
        _lastExpiration = cacheExpirationSeconds;
        // Copied, so the same script answers later fetches until ScriptFetch replaces it.
        values = _scripted;
        status = _status;
        noInfo = _noInfo;
    }
    // With Failure or Pending the scripted values are ignored and the layers stay as they were.
    if (status == LastFetchStatus::Success) _values.SetFetched(std::move(values));
    if (noInfo)
        _values.SetInfo(std::nullopt);
    else
        _values.SetInfo(ConfigInfo{status});
    // No lock is held here, so the callback can read or call the service from its thread without a
    // deadlock.
    if (onDone) RunOnWorkerAndWait(onDone);
}

void FakeRemoteConfigService::ActivateAsync(std::function<void(bool)> onDone) {
    const bool changed = _values.Activate();
    // Capturing by reference works because the call joins the thread before these locals go away.
    if (onDone) RunOnWorkerAndWait([&] { onDone(changed); });
}

void FakeRemoteConfigService::ScriptFetch(std::map<std::string, std::string> values, LastFetchStatus status, bool noInfo) {
    std::lock_guard lock(_mutex);
    _scripted = std::move(values);
    _status = status;
    _noInfo = noInfo;
}

RemoteDefaults FakeRemoteConfigService::defaults() const {
    std::lock_guard lock(_mutex);
    return _defaults;
}

std::optional<double> FakeRemoteConfigService::lastCacheExpiration() const {
    std::lock_guard lock(_mutex);
    return _lastExpiration;
}

} // namespace engine::outside
