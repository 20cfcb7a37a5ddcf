#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/outside/ServiceWorker.h"

namespace engine::outside {

using RemoteDefault = std::variant<std::string, std::int64_t, double, bool>;
using RemoteDefaults = std::vector<std::pair<std::string, RemoteDefault>>;

enum class LastFetchStatus { Success, Failure, Pending };
const char* LastFetchStatusName(LastFetchStatus status);

// What the service knows of its last fetch.
struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
};

// The remote-configuration service: exactly the calls the SDK makes. The
// asynchronous calls continue on the service's own thread; the service is
// locked inside, so its values may be read from any thread.
class RemoteConfigService {
public:
    virtual ~RemoteConfigService() = default;

    virtual void SetDefaultsAsync(RemoteDefaults defaults, std::function<void()> onDone) = 0;
    virtual void FetchAsync(double cacheExpirationSeconds, std::function<void()> onDone) = 0;
    // Nothing when the service has no information to give.
    virtual std::optional<ConfigInfo> Info() const = 0;
    virtual void ActivateAsync(std::function<void(bool changed)> onDone) = 0;
    // The value's text when the service knows the key (activated or default).
    virtual std::optional<std::string> GetValue(const std::string& key) const = 0;
    // Every key the service knows with its text, sorted by key.
    virtual std::vector<std::pair<std::string, std::string>> AllValues() const = 0;

    static std::shared_ptr<RemoteConfigService> Current();
    static void Use(std::shared_ptr<RemoteConfigService> service);
};

// The values a service holds: defaults, fetched and activated ones. Locked.
class RemoteConfigValues {
public:
    void SetDefaults(const RemoteDefaults& defaults);
    void SetFetched(std::map<std::string, std::string> fetched);
    // Fetched values become active; true when there were any.
    bool Activate();
    std::optional<std::string> Get(const std::string& key) const;
    std::vector<std::pair<std::string, std::string>> All() const;
    void SetInfo(std::optional<ConfigInfo> info);
    std::optional<ConfigInfo> Info() const;

private:
    mutable std::mutex _mutex;
    std::map<std::string, std::string> _defaults;
    std::map<std::string, std::string> _fetched;
    std::map<std::string, std::string> _active;
    std::optional<ConfigInfo> _info = ConfigInfo{};
};

// Serves the text values of a JSON object file, remote_config.json in the
// data folder, after a fetch delay (seconds of the engine's real-time clock,
// a setting). No file: nothing new is fetched, which counts as success. A
// file that is not a JSON object: the fetch fails with an error line naming
// the file.
class LocalRemoteConfigService : public RemoteConfigService {
public:
    void SetDefaultsAsync(RemoteDefaults defaults, std::function<void()> onDone) override;
    void FetchAsync(double cacheExpirationSeconds, std::function<void()> onDone) override;
    std::optional<ConfigInfo> Info() const override { return _values.Info(); }
    void ActivateAsync(std::function<void(bool)> onDone) override;
    std::optional<std::string> GetValue(const std::string& key) const override { return _values.Get(key); }
    std::vector<std::pair<std::string, std::string>> AllValues() const override { return _values.All(); }

    static std::string FilePath();
    static float fetchDelaySeconds();
    static void SetFetchDelaySeconds(float seconds);

private:
    RemoteConfigValues _values;
    ServiceWorker _worker;
};

// A scriptable service for tests: every asynchronous call continues at once
// on a worker thread of its own (the caller waits for it), with the fetch
// outcome the test set.
class FakeRemoteConfigService : public RemoteConfigService {
public:
    void SetDefaultsAsync(RemoteDefaults defaults, std::function<void()> onDone) override;
    void FetchAsync(double cacheExpirationSeconds, std::function<void()> onDone) override;
    std::optional<ConfigInfo> Info() const override { return _values.Info(); }
    void ActivateAsync(std::function<void(bool)> onDone) override;
    std::optional<std::string> GetValue(const std::string& key) const override { return _values.Get(key); }
    std::vector<std::pair<std::string, std::string>> AllValues() const override { return _values.All(); }

    // The next fetch's values and status; `noInfo` leaves the service
    // without fetch information.
    void ScriptFetch(std::map<std::string, std::string> values, LastFetchStatus status = LastFetchStatus::Success,
                     bool noInfo = false);
    RemoteDefaults defaults() const;
    std::optional<double> lastCacheExpiration() const;

private:
    RemoteConfigValues _values;
    mutable std::mutex _mutex;
    std::map<std::string, std::string> _scripted;
    LastFetchStatus _status = LastFetchStatus::Success;
    bool _noInfo = false;
    RemoteDefaults _defaults;
    std::optional<double> _lastExpiration;
};

} // namespace engine::outside
