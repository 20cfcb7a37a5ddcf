#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "sdk/ads/AdTypes.h"
#include "sdk/core/CallbackList.h"
#include "sdk/core/EventParams.h"
#include "sdk/core/PersistentSingleton.h"
#include "sdk/core/TriState.h"

namespace Ovix {

class AppsflyerManager;
class FirebaseManager;

// The SDK's analytics front: events with their routing flags, user
// properties and ad revenue, and the session and low-memory events.
//
// Routing: the analytics service gets an event when isLogAll is true and
// isLogFirebase is unset or true, or when isLogAll is false and
// isLogFirebase is true; the attribution wrapper by the same rule with
// isLogAppsflyer (it drops what it gets). Values go as text unless
// isParamHasNumber is set.
class AnalyticsManager : public PersistentSingleton<AnalyticsManager> {
    ENGINE_OBJECT(AnalyticsManager, PersistentSingleton<AnalyticsManager>, "Ovix", 0)

public:
    engine::Ref<FirebaseManager> firebaseManager;
    engine::Ref<AppsflyerManager> appsflyerManager;

    // Unset until both wrappers answered, then true whatever they answered.
    static std::optional<bool> IsInitialized();
    static CallbackList& OnInitialized();

    void Initialize(std::function<void()> onInitialized);

    static void LogEvent(std::string_view eventName, const ParamDictionary& paramValues, bool isLogAll = true,
                         std::optional<bool> isLogFirebase = std::nullopt, std::optional<bool> isLogAppsflyer = std::nullopt,
                         bool isParamHasNumber = false);
    static void LogEvent(std::string_view eventName, std::string paramName, ParamValue paramValue, bool isLogAll = true,
                         std::optional<bool> isLogFirebase = std::nullopt, std::optional<bool> isLogAppsflyer = std::nullopt,
                         bool isParamHasNumber = false);
    static void LogFirebaseEvent(std::string_view eventName, const ParamDictionary& paramValues, bool isParamHasNumber = false);
    static void LogFirebaseEvent(std::string_view eventName, std::string paramName, ParamValue paramValue,
                                 bool isParamHasNumber = false);
    static void LogAdEvent(std::string_view eventName, const ParamDictionary& paramValues, bool isParamHasNumber = false);
    static void LogAdRevenue(double revenue, std::string_view currency, AdNetwork adPlatform, std::string_view adSource,
                             std::string_view adUnit, std::string_view adFormat, std::string_view placement,
                             std::string_view countryCode, bool isLogFirebase, bool isLogAppsflyer);
    static void SetFirebaseProperty(std::string_view key, std::string_view value);

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnLowMemory() override;

private:
    void ReadinessStep();
    void SessionUserPropertyStep();
    void LogSessionStart();

    bool _isPausedAtLeastOnce = false;
    float _timePaused = -99999.0f;
};

} // namespace Ovix
