#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/outside/ServiceWorker.h"

namespace engine::outside {

// The answer of the analytics service's dependency check.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};

// The status's name, as the service spells it ("Available", ...).
const char* DependencyStatusName(DependencyStatus status);

// One typed event parameter.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::int64_t, double, std::string> value;
};

// The analytics service with its crash reporter: exactly the calls the SDK
// makes. The dependency check answers on the service's own thread; the
// other calls are made on the main thread.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onAnswered) = 0;
    // The crash reporter's "uncaught exceptions are fatal" setting.
    virtual void SetReportUncaughtExceptionsAsFatal(bool fatal) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;

    // The service in use: the local stand-in unless another was put in.
    static std::shared_ptr<AnalyticsService> Current();
    // Null goes back to the local stand-in (as a runtime reset does).
    static void Use(std::shared_ptr<AnalyticsService> service);
};

// Writes every event and user property as one JSON line (UTC time, name,
// typed parameters) to analytics/events.jsonl in the data folder, for a
// person to read. Its dependency check answers Available on its worker.
class LocalAnalyticsService : public AnalyticsService {
public:
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onAnswered) override;
    void SetReportUncaughtExceptionsAsFatal(bool fatal) override;
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;

    // The file the lines go to.
    static std::string EventsPath();

private:
    void AppendLine(const std::string& line);

    std::mutex _fileMutex;
    ServiceWorker _worker;
};

// A scriptable service for tests: it records every call, and its dependency
// check answers when the test says so, on a worker thread of its own (or at
// once, on a worker, when an automatic answer is set).
class FakeAnalyticsService : public AnalyticsService {
public:
    struct Logged {
        std::string name;
        std::vector<AnalyticsParameter> parameters;
    };

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onAnswered) override;
    void SetReportUncaughtExceptionsAsFatal(bool fatal) override;
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;

    // Answers the waiting dependency check on a worker thread; returns once
    // the service-side callback has run. False when no check waits.
    bool AnswerDependencies(DependencyStatus status);
    // From now on every check answers at once (on a worker) with `status`.
    void AnswerAutomatically(DependencyStatus status);

    std::vector<Logged> events() const;
    std::vector<std::pair<std::string, std::string>> userProperties() const;
    bool uncaughtExceptionsFatal() const;
    int checksStarted() const;

private:
    mutable std::mutex _mutex;
    std::function<void(DependencyStatus)> _pendingCheck;
    std::optional<DependencyStatus> _automatic;
    std::vector<Logged> _events;
    std::vector<std::pair<std::string, std::string>> _properties;
    bool _fatal = false;
    int _checks = 0;
};

} // namespace engine::outside
