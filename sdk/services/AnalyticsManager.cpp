/*
 * Sends SDK events, user properties and ad revenue to the analytics and attribution wrappers, and
 * counts sessions. Awake raises the stored session count, Start logs it, and a resume after a long
 * enough pause repeats both. Initialize starts the two wrappers, whose callbacks lead to
 * ReadinessStep, which marks the service ready once both have answered. The static logging methods
 * find the wrappers through the current instance, so a call without one is dropped. Events logged
 * before the analytics wrapper is ready wait in its queue; user properties do not, which is why
 * the session's are set from its completion callback.
 */
#include "sdk/services/AnalyticsManager.h"

#include <chrono>
#include <ctime>

#include "engine/assets/Resources.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/text/Format.h"
#include "sdk/core/DataSdkManager.h"
#include "sdk/core/Keys.h"
#include "sdk/core/OvixLogger.h"
#include "sdk/core/Readiness.h"
#include "sdk/core/SdkUtils.h"
#include "sdk/services/AppsflyerManager.h"
#include "sdk/services/FirebaseManager.h"
#include "sdk/services/RemoteConfigManager.h"

namespace Ovix {

namespace {

// Readiness lives outside the component, so the static accessors work without an instance.
Readiness& State() { return ResettableStatic<Readiness, AnalyticsManager>(); }

// A set flag decides alone and isLogAll only stands in for an unset one: (true, unset) sends,
// (false, unset) does not, and (true, false) does not.
bool Routed(bool isLogAll, std::optional<bool> flag) { return isLogAll ? flag.value_or(true) : flag.value_or(false); }

FirebaseManager* Firebase() {
    AnalyticsManager* instance = AnalyticsManager::Instance();
    return instance ? instance->firebaseManager.Get() : nullptr;
}

// Today's UTC date as yyyyMMdd.
std::string UtcDateText() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    // tm_year counts from 1900 and tm_mon from 0, so January is 0 and prints as 01 after the
    // correction.
    gmtime_r(&now, &utc);
    return engine::Format("{0:D4}{1:D2}{2:D2}", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday);
}

} // namespace

std::optional<bool> AnalyticsManager::IsInitialized() { return State().isInitialized.Get(); }
CallbackList& AnalyticsManager::OnInitialized() { return State().onInitialized; }

void AnalyticsManager::Awake() {
    // A duplicate that fails to claim the instance must leave here, or it would count the same
    // launch twice.
    if (!ClaimInstance()) return;
    _isPausedAtLeastOnce = false;
    _timePaused = DataSdkManager::MinRealtimeFromStart;
    // Raised before Start runs, so the session event already carries the new number: a stored 4 is
    // logged as 5.
    DataSdkManager::UserData::SetSessionCount(DataSdkManager::UserData::SessionCount() + 1);
}

void AnalyticsManager::Start() {
    if (Instance() != this) return;
    LogSessionStart();
}

void AnalyticsManager::LogSessionStart() {
    // The network state and the count are read now, so an event that waits in the queue still
    // describes the moment the session began.
    const ParamDictionary params{
        {std::string(Keys::Event::ParamStatus), std::string(SdkUtils::IsNetworkReachable() ? "network_on" : "network_off")},
        {std::string(Keys::Event::ParamCount), DataSdkManager::UserData::SessionCount()},
    };
    LogFirebaseEvent(Keys::Event::AppSessionStart, params, false);
}

void AnalyticsManager::Initialize(std::function<void()> onInitialized) {
    OnInitialized().Add(std::move(onInitialized));
    // An unset flag does not equal true, so only a finished start-up takes this short way;
    // otherwise the callback waits for ReadinessStep.
    if (IsInitialized() == true) {
        OnInitialized().InvokeAndClear();
        return;
    }
    OvixLogger::Log("AnalyticsManager: Initializing");
    FirebaseManager* firebase = firebaseManager.Get();
    AppsflyerManager* appsflyer = appsflyerManager.Get();
    // On this path readiness stays unset and the callback just added stays in the list.
    if (!firebase || !appsflyer) {
        OvixLogger::LogError("AnalyticsManager: a wrapper component is missing");
        return;
    }
    // The callbacks hold a Ref instead of `this`, because the answer can come after the component
    // is gone; Get() is then null and the step is skipped.
    const engine::Ref<AnalyticsManager> self(this);
    firebase->OnInitialized().Add([self] {
        if (AnalyticsManager* manager = self.Get()) manager->SessionUserPropertyStep();
    });
    firebase->Initialize([self] {
        if (AnalyticsManager* manager = self.Get()) manager->ReadinessStep();
    });
    // This wrapper answers inside the call, so ReadinessStep usually runs first from here, finds
    // the analytics wrapper still unset and returns. The later analytics answer then completes it.
    appsflyer->Initialize(
        [self] {
            if (AnalyticsManager* manager = self.Get()) manager->ReadinessStep();
        },
        nullptr);
}

void AnalyticsManager::ReadinessStep() {
    FirebaseManager* firebase = firebaseManager.Get();
    AppsflyerManager* appsflyer = appsflyerManager.Get();
    // The tests ask whether each optional holds a value, not whether that value is true. A wrapper
    // that answered false therefore counts as answered and does not block readiness.
    if (!firebase || !appsflyer || !firebase->IsInitialized() || !appsflyer->IsInitialized) return;
    // Set before the callbacks run, so one that reads IsInitialized() already sees true.
    State().isInitialized.Set(true);
    OnInitialized().InvokeAndClear();
    OvixLogger::Log(engine::Format("AnalyticsManager: Initialized - {0} {1}", TriStateText(firebase->IsInitialized()),
                                   TriStateText(appsflyer->IsInitialized)));
}

// The user properties of this session, set once the service is ready. The
// ad counters go too, so that values stored before readiness are not stale
// until the next ad.
void AnalyticsManager::SessionUserPropertyStep() {
    // Date and version are written only on the first open, so later sessions do not overwrite
    // them.
    if (DataSdkManager::IsFirstOpen()) {
        SetFirebaseProperty(Keys::UserProperty::FirstOpenDate, UtcDateText());
        SetFirebaseProperty(Keys::UserProperty::FirstOpenVersion, engine::Application::version());
    }
    SetFirebaseProperty(Keys::UserProperty::SessionCount, engine::ToText(DataSdkManager::UserData::SessionCount()));
    SetFirebaseProperty(Keys::UserProperty::AdInterstitial, engine::ToText(DataSdkManager::UserData::AdInterstitial()));
    SetFirebaseProperty(Keys::UserProperty::AdReward, engine::ToText(DataSdkManager::UserData::AdReward()));
    SetFirebaseProperty(Keys::UserProperty::AdTotal, engine::ToText(DataSdkManager::UserData::AdTotal()));
}

void AnalyticsManager::OnApplicationPause(bool paused) {
    if (Instance() != this) return;
    const float now = engine::Time::realtimeSinceStartup();
    if (paused) {
        _isPausedAtLeastOnce = true;
        _timePaused = now;
        return;
    }
    // A resume opens a new session only when the pause lasted strictly longer than the timeout.
    // With a timeout of 30, a pause at 100 and a resume at 130 give 30 and no new session, while a
    // resume at 131 does. A _timePaused of zero or below does not count as a pause.
    if (_timePaused > 0 && now - _timePaused > static_cast<float>(DataSdkManager::Analytics::SessionTimeOut())) {
        DataSdkManager::UserData::SetSessionCount(DataSdkManager::UserData::SessionCount() + 1);
        LogSessionStart();
    }
}

void AnalyticsManager::OnLowMemory() {
    if (Instance() != this) return;
    const ParamDictionary params{
        {std::string(Keys::Event::ParamStatus), engine::Format("app_pause_{0}", _isPausedAtLeastOnce)},
        {std::string(Keys::Event::ParamDuration), static_cast<int>(engine::Time::realtimeSinceStartup())},
    };
    LogFirebaseEvent(Keys::Event::AppLowMemory, params, false);
    // The event is logged first; unused assets are unloaded only when the remote switch reads
    // true.
    if (RemoteConfigManager::GetBoolean(Keys::RemoteConfig::AppUnloadUnusedAssetsOnLowMemory, false))
        engine::Resources::UnloadUnusedAssets();
}

void AnalyticsManager::LogEvent(std::string_view eventName, const ParamDictionary& paramValues, bool isLogAll,
                                std::optional<bool> isLogFirebase, std::optional<bool> isLogAppsflyer,
                                bool isParamHasNumber) {
    // The two routes are decided independently, so one event can reach both wrappers, one or
    // neither.
    if (Routed(isLogAll, isLogFirebase)) {
        if (FirebaseManager* firebase = Firebase()) firebase->LogEvent(eventName, paramValues, isParamHasNumber);
    }
    if (Routed(isLogAll, isLogAppsflyer)) {
        AnalyticsManager* instance = Instance();
        if (AppsflyerManager* appsflyer = instance ? instance->appsflyerManager.Get() : nullptr)
            appsflyer->LogEvent(eventName, paramValues);
    }
}

void AnalyticsManager::LogEvent(std::string_view eventName, std::string paramName, ParamValue paramValue, bool isLogAll,
                                std::optional<bool> isLogFirebase, std::optional<bool> isLogAppsflyer,
                                bool isParamHasNumber) {
    LogEvent(eventName, ParamDictionary{{std::move(paramName), std::move(paramValue)}}, isLogAll, isLogFirebase,
             isLogAppsflyer, isParamHasNumber);
}

void AnalyticsManager::LogFirebaseEvent(std::string_view eventName, const ParamDictionary& paramValues,
                                        bool isParamHasNumber) {
    // With isLogAll false, the set flag sends to the analytics wrapper and the unset one keeps the
    // event from the attribution wrapper.
    LogEvent(eventName, paramValues, false, true, std::nullopt, isParamHasNumber);
}

void AnalyticsManager::LogFirebaseEvent(std::string_view eventName, std::string paramName, ParamValue paramValue,
                                        bool isParamHasNumber) {
    LogEvent(eventName, std::move(paramName), std::move(paramValue), false, true, std::nullopt, isParamHasNumber);
}

void AnalyticsManager::LogAdEvent(std::string_view eventName, const ParamDictionary& paramValues, bool isParamHasNumber) {
    LogFirebaseEvent(eventName, paramValues, isParamHasNumber);
}

// The unnamed parameters (placement, country code and the attribution flag) have no effect;
// isLogFirebase alone decides whether the revenue is logged.
void AnalyticsManager::LogAdRevenue(double revenue, std::string_view currency, AdNetwork adPlatform,
                                    std::string_view adSource, std::string_view adUnit, std::string_view adFormat,
                                    std::string_view, std::string_view, bool isLogFirebase, bool) {
    if (!isLogFirebase) return;
    if (FirebaseManager* firebase = Firebase()) firebase->LogAdRevenue(revenue, currency, adPlatform, adSource, adUnit, adFormat);
}

void AnalyticsManager::SetFirebaseProperty(std::string_view key, std::string_view value) {
    if (FirebaseManager* firebase = Firebase()) firebase->SetUserProperty(key, value);
}

} // namespace Ovix
