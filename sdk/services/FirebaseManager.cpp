/*
 * Brings the analytics service up and passes events, ad revenue and user properties to it.
 * Initialize starts the dependency check, whose answer sets the shared flag and posts
 * SendQueuedEvents to the main thread; that step copies the flag, runs the waiting callbacks and
 * replays the held events. LogEvent follows the main thread's copy and queues until it is true,
 * while SetUserProperty follows the shared flag and never queues. A failed check is posted the
 * same way, so callbacks run on either outcome.
 */
#include "sdk/services/FirebaseManager.h"

#include <algorithm>

#include "engine/outside/AnalyticsService.h"
#include "engine/text/Format.h"
#include "sdk/core/DataSdkManager.h"
#include "sdk/core/EventUtils.h"
#include "sdk/core/MainThreadExecutor.h"
#include "sdk/core/OvixLogger.h"

namespace Ovix {

namespace outside = engine::outside;

// What the service's thread touches: kept apart from the component, so an
// answer that arrives after the component is gone writes nowhere harmful.
struct FirebaseManager::Shared {
    AtomicTriState isInitialized;
    CallbackList onInitialized;
    // Null until Initialize assigns it.
    std::shared_ptr<outside::AnalyticsService> service;
};

namespace {

bool DebugLog() { return DataSdkManager::Analytics::IsDebugLogEnabled(); }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Characters of UTF-8 text, counted by their lead bytes.
std::size_t CharacterCount(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a character stored
        // as C3 A9 counts once.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::string FirstCharacters(std::string_view text, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The cut falls on the lead byte of the first character beyond `count`, so no character is
        // split. For bytes 61 C3 A9 62 and a count of 2, it stops at index 3 and keeps the first
        // three bytes.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && seen++ == count) return std::string(text.substr(0, i));
    }
    return std::string(text);
}

outside::AnalyticsParameter ToParameter(const std::string& name, const ParamValue& value, bool isParamHasNumber) {
    // Integers widen to 64 bits and floats to double. A value of another kind falls through to the
    // text form even with the flag set.
    if (isParamHasNumber) {
        if (const int* v = std::get_if<int>(&value)) return {name, std::int64_t{*v}};
        if (const std::int64_t* v = std::get_if<std::int64_t>(&value)) return {name, *v};
        if (const float* v = std::get_if<float>(&value)) return {name, static_cast<double>(*v)};
        if (const double* v = std::get_if<double>(&value)) return {name, *v};
    }
    return {name, FirebaseManager::TrimParamValue(ParamText(value))};
}

} // namespace

FirebaseManager::FirebaseManager() : _shared(std::make_shared<Shared>()) {}

// A copy gets its own shared state and starts with an empty queue and not ready, so it needs its
// own Initialize.
FirebaseManager::FirebaseManager(const FirebaseManager& other) : engine::Behaviour(other), _shared(std::make_shared<Shared>()) {}

std::optional<bool> FirebaseManager::IsInitialized() const { return _shared->isInitialized.Get(); }

CallbackList& FirebaseManager::OnInitialized() { return _shared->onInitialized; }

void FirebaseManager::Initialize(std::function<void()> onInitialized) {
    _shared->onInitialized.Add(std::move(onInitialized));
    if (_shared->isInitialized.IsTrue()) {
        if (DebugLog()) OvixLogger::LogWarning("FirebaseManager: Firebase was previously initialized");
        // Posted instead of invoked here, so the callback takes the same main-thread path as after
        // a first start.
        PostCompletion(true, engine::Ref<FirebaseManager>(this));
        return;
    }
    if (DebugLog()) OvixLogger::Log("FirebaseManager: Initializing");
    // Stored before the check starts, because the answer uses the service through the shared
    // state.
    _shared->service = outside::AnalyticsService::Current();
    // The shared state owns the service, so a strong pointer in the service's callback could keep
    // both alive. With the weak one, an answer after the component is gone fails to lock and
    // returns.
    std::weak_ptr<Shared> weak = _shared;
    const engine::Ref<FirebaseManager> self(this);
    _shared->service->CheckAndFixDependenciesAsync([weak, self](outside::DependencyStatus status) {
        std::shared_ptr<Shared> shared = weak.lock();
        if (!shared) return;
        if (status == outside::DependencyStatus::Available) {
            shared->service->SetReportUncaughtExceptionsAsFatal(true);
            shared->isInitialized.Set(true);
        } else {
            shared->isInitialized.Set(false);
            OvixLogger::LogError(engine::Format("FirebaseManager: Could not resolve all Firebase dependencies: {0}",
                                                outside::DependencyStatusName(status)));
        }
        // The flag must be set before this post, since SendQueuedEvents reads it on the main
        // thread.
        PostCompletion(shared->isInitialized.IsTrue(), self);
    });
}

// Any thread: the outcome line, then the rest on the main thread while the
// component lives.
void FirebaseManager::PostCompletion(bool succeeded, engine::Ref<FirebaseManager> self) {
    if (DebugLog()) OvixLogger::Log(std::string("FirebaseManager: Initialization ") + (succeeded ? "succeeded" : "failed"));
    MainThreadExecutor::Execute([self] {
        if (FirebaseManager* manager = self.Get()) manager->SendQueuedEvents();
    });
}

// The posted completion: readiness as the main thread sees it, the waiting
// callbacks (whose events go straight out), then the held events in order.
void FirebaseManager::SendQueuedEvents() {
    _readyOnMainThread = _shared->isInitialized.IsTrue();
    _shared->onInitialized.InvokeAndClear();
    if (_queuedEvents.empty()) return;
    std::vector<QueuedEvent> held;
    // Swapped out first because LogEvent may append to _queuedEvents during the loop. After a
    // failed check it does just that: each held event goes back into the queue.
    held.swap(_queuedEvents);
    for (const QueuedEvent& event : held) LogEvent(event.EventName, event.Params, event.isParamHasNumber);
}

void FirebaseManager::LogEvent(std::string_view eventName, const ParamDictionary& paramValues, bool isParamHasNumber) {
    if (!_readyOnMainThread) {
        if (DebugLog())
            OvixLogger::Log("FirebaseManager:LogEvent: Event is queued: " + EventUtils::ConvertEventToString(eventName, paramValues));
        // When 100 events are held the next one is dropped and the older ones stay.
        if (_queuedEvents.size() >= LimitQueuedEvents) {
            OvixLogger::LogWarning("FirebaseManager:LogEvent: QueuedEvents has reached the limit of " +
                                   engine::ToText(static_cast<int>(LimitQueuedEvents)));
            return;
        }
        _queuedEvents.push_back({std::string(eventName), paramValues, isParamHasNumber});
        return;
    }
    if (DebugLog()) OvixLogger::Log("FirebaseManager:LogEvent: " + EventUtils::ConvertEventToString(eventName, paramValues));
    std::vector<outside::AnalyticsParameter> parameters;
    for (const auto& [name, value] : paramValues) {
        // An empty value is left out, but the event itself still goes out, even with no
        // parameters.
        if (std::holds_alternative<std::monostate>(value)) continue;
        parameters.push_back(ToParameter(name, value, isParamHasNumber));
    }
    _shared->service->LogEvent(std::string(eventName), parameters);
}

void FirebaseManager::LogEvent(std::string_view eventName, std::string paramName, ParamValue paramValue,
                               bool isParamHasNumber) {
    LogEvent(eventName, ParamDictionary{{std::move(paramName), std::move(paramValue)}}, isParamHasNumber);
}

void FirebaseManager::LogAdRevenue(double revenue, std::string_view currency, AdNetwork adPlatform,
                                   std::string_view adSource, std::string_view adUnit, std::string_view adFormat) {
    const ParamDictionary params{
        {"ad_platform", EnumParam(adPlatform)},    {"ad_source", std::string(adSource)},
        {"ad_unit_name", std::string(adUnit)},     {"ad_format", std::string(adFormat)},
        {"currency", std::string(currency)},       {"value", revenue},
    };
    // Going through LogEvent lets revenue wait in the queue too. The flag sends `value` as a
    // double, while the names are still trimmed as text.
    LogEvent("ad_impression", params, true);
}

void FirebaseManager::SetUserProperty(std::string_view name, std::string_view value) {
    const std::string readable = "FirebaseManager:SetProperty: {" + std::string(name) + ":" + std::string(value) + "}";
    if (DebugLog()) OvixLogger::Log(readable);
    // A property set too early is logged as an error and lost, so callers must wait for the
    // completion callback.
    if (_shared->isInitialized.IsTrue() && _shared->service) {
        _shared->service->SetUserProperty(std::string(name), std::string(value));
        return;
    }
    OvixLogger::LogError(readable + " was failed:  Firebase is not Initialized");
}

std::string FirebaseManager::TrimParamValue(const std::string& text) {
    // The length is tested before the blanks go: 66 characters with 4 leading blanks become 62,
    // and 70 without blanks become 64, but 65 stay untouched, blanks included.
    if (CharacterCount(text) <= LimitLengthParamValue) return text;
    std::string_view trimmed = text;
    while (!trimmed.empty() && IsBlank(trimmed.front())) trimmed.remove_prefix(1);
    while (!trimmed.empty() && IsBlank(trimmed.back())) trimmed.remove_suffix(1);
    return FirstCharacters(trimmed, LimitLengthParamValue - 1);
}

} // namespace Ovix
