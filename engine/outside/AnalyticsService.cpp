/*
 * Routes analytics calls through one process-wide slot and implements two services for it. The
 * local service turns an event or user property into a JSON object and appends it to a file under
 * a mutex, while its dependency check is answered from a worker. The fake keeps calls in memory
 * under its own mutex and either holds a dependency check until AnswerDependencies is called or
 * answers it straight away with a preset status. In the fake, callbacks run with the mutex
 * released.
 */
#include "engine/outside/AnalyticsService.h"

#include <chrono>
#include <ctime>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/base/Console.h"
#include "engine/base/RuntimeReset.h"
#include "engine/outside/ServiceSlot.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"

namespace engine::outside {

namespace {

ServiceSlot<AnalyticsService, LocalAnalyticsService>& Slot() {
    // Built on the first call, so a caller that runs during static initialisation still finds a
    // constructed slot.
    static ServiceSlot<AnalyticsService, LocalAnalyticsService> slot;
    return slot;
}

const RuntimeResetRegistrar kReset{[] { Slot().Use(nullptr); }};

std::string UtcNowText() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The seconds and this remainder come from one clock reading; a second reading could fall in
    // the next second and pair the wrong milliseconds with it. A count of 1234567 leaves 567.
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[96];
    // tm counts years from 1900 and months from 0, so tm_year 100 prints as 2000 and tm_mon 0 as
    // 01. A four-digit year gives 24 characters plus the terminator.
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return text;
}

} // namespace

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators. Leaving out a default case lets the
    // compiler warn about a status that was added but not named.
    return "UnavailableOther";
}

std::shared_ptr<AnalyticsService> AnalyticsService::Current() { return Slot().Get(); }
void AnalyticsService::Use(std::shared_ptr<AnalyticsService> service) { Slot().Use(std::move(service)); }

// --- local stand-in ---

std::string LocalAnalyticsService::EventsPath() {
    return Files::Join(Files::Join(Application::persistentDataPath(), "analytics"), "events.jsonl");
}

void LocalAnalyticsService::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onAnswered) {
    _worker.Post([onAnswered = std::move(onAnswered)] {
        if (onAnswered) onAnswered(DependencyStatus::Available);
    });
}

// The local service keeps no such setting, so the value is dropped.
void LocalAnalyticsService::SetReportUncaughtExceptionsAsFatal(bool) {}

void LocalAnalyticsService::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    nlohmann::json line{{"time", UtcNowText()}, {"event", name}};
    // Starts as an empty object so that an event without parameters writes {}; a default JSON
    // value would be written as null.
    nlohmann::json params = nlohmann::json::object();
    // The visitor assigns the held alternative itself, so numbers stay numbers and text is quoted.
    // If a name occurs twice, the later value wins.
    for (const AnalyticsParameter& p : parameters)
        std::visit([&](const auto& value) { params[p.name] = value; }, p.value);
    line["params"] = std::move(params);
    AppendLine(line.dump());
}

void LocalAnalyticsService::SetUserProperty(const std::string& name, const std::string& value) {
    AppendLine(nlohmann::json{{"time", UtcNowText()}, {"user_property", name}, {"value", value}}.dump());
}

void LocalAnalyticsService::AppendLine(const std::string& line) {
    // Held until the line is written, so lines from two threads cannot mix within this instance.
    std::lock_guard lock(_fileMutex);
    const std::string path = EventsPath();
    Files::CreateFolder(Files::Join(Application::persistentDataPath(), "analytics"));
    // Opened anew for each line: the stream's destructor flushes and closes it on return, so
    // nothing stays buffered between events.
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (!out) {
        Console::LogError("LocalAnalyticsService: cannot write " + path);
        return;
    }
    out << line << '\n';
}

// --- scriptable fake ---

void FakeAnalyticsService::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onAnswered) {
    std::optional<DependencyStatus> automatic;
    {
        std::lock_guard lock(_mutex);
        ++_checks;
        automatic = _automatic;
        // One check can wait at a time; a later one replaces it. The callback is moved only on
        // this path, so the automatic path below still has it.
        if (!automatic) _pendingCheck = std::move(onAnswered);
    }
    // Runs after the lock is released: this call blocks, and a callback that used the fake from
    // the worker would wait for a mutex its blocked caller held.
    if (automatic && onAnswered) RunOnWorkerAndWait([&] { onAnswered(*automatic); });
}

bool FakeAnalyticsService::AnswerDependencies(DependencyStatus status) {
    std::function<void(DependencyStatus)> check;
    {
        std::lock_guard lock(_mutex);
        // Taking the callback and emptying the member is one locked step, so a check is answered
        // at most once and the callback may start a new one.
        check = std::exchange(_pendingCheck, nullptr);
    }
    if (!check) return false;
    RunOnWorkerAndWait([&] { check(status); });
    return true;
}

void FakeAnalyticsService::AnswerAutomatically(DependencyStatus status) {
    std::lock_guard lock(_mutex);
    // Affects later checks; one that is already waiting still needs AnswerDependencies.
    _automatic = status;
}

void FakeAnalyticsService::SetReportUncaughtExceptionsAsFatal(bool fatal) {
    std::lock_guard lock(_mutex);
    _fatal = fatal;
}

void FakeAnalyticsService::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    std::lock_guard lock(_mutex);
    _events.push_back({name, parameters});
}

void FakeAnalyticsService::SetUserProperty(const std::string& name, const std::string& value) {
    std::lock_guard lock(_mutex);
    _properties.emplace_back(name, value);
}

std::vector<FakeAnalyticsService::Logged> FakeAnalyticsService::events() const {
    std::lock_guard lock(_mutex);
    return _events;
}

std::vector<std::pair<std::string, std::string>> FakeAnalyticsService::userProperties() const {
    std::lock_guard lock(_mutex);
    return _properties;
}

bool FakeAnalyticsService::uncaughtExceptionsFatal() const {
    std::lock_guard lock(_mutex);
    return _fatal;
}

int FakeAnalyticsService::checksStarted() const {
    std::lock_guard lock(_mutex);
    return _checks;
}

} // namespace engine::outside
