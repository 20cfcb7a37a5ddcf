/*
 * Subscribes handlers to the static ad events and turns what they report into analytics calls.
 * Initialize picks the groups; most handlers hold a reference to one FormatWords constant, which
 * gives the event name and the parameter order, and go through Log and LogEvent to
 * AnalyticsManager. A shown interstitial or rewarded ad also raises stored counters before its
 * event is logged. Revenue takes its own path through OnAdPaidEvent. AdsManagerCallbacks::Reset
 * drops these subscriptions, so Initialize has to run again after it.
 */
#include "sdk/ads/AdsManagerTrackingEvent.h"

#include <string>

#include "engine/core/EnumRegistry.h"
#include "engine/text/Format.h"
#include "sdk/ads/AdsManagerCallbacks.h"
#include "sdk/core/DataSdkManager.h"
#include "sdk/core/OvixLogger.h"
#include "sdk/services/AnalyticsManager.h"

namespace Ovix {

namespace {

// How one format names its events and orders the parameters of its show steps.
struct FormatWords {
    std::string_view word;
    // Interstitial and rewarded events put the unit before the placement.
    bool unitFirst;
    // Rewarded show_success also puts the unit first.
    bool unitFirstOnSuccess;
};

// The handlers keep references to these constants and CountDisplay compares their addresses, so
// they must have static lifetime and be passed on by reference, not copied.
constexpr FormatWords kBanner{"banner", false, false};
constexpr FormatWords kOpenAd{"openad", false, false};
constexpr FormatWords kInters{"inters", true, false};
constexpr FormatWords kReward{"reward", true, true};

// An unset value becomes monostate, so the parameter keeps its place in the list and stays
// distinct from an empty string.
ParamValue Text(const std::optional<std::string>& value) {
    if (!value) return std::monostate{};
    return *value;
}

// For example, kInters with "load_failed" gives "ad_inters_load_failed".
std::string Name(const FormatWords& format, std::string_view suffix) {
    return "ad_" + std::string(format.word) + "_" + std::string(suffix);
}

// The number flag is false even for events with a duration, because Duration has already turned
// the seconds into text.
void Log(const FormatWords& format, std::string_view suffix, const ParamDictionary& params) {
    AdsManagerTrackingEvent::LogEvent(Name(format, suffix), params, false);
}

// Placement and unit in the format's order.
ParamDictionary PlacementAndUnit(const AdData& data, bool unitFirst) {
    if (unitFirst) return {{"ad_unit_name", Text(data.AdUnitId)}, {"ad_placement", data.Placement}};
    return {{"ad_placement", data.Placement}, {"ad_unit_name", Text(data.AdUnitId)}};
}

// 0.4 seconds gives "1" and 2.9 seconds gives "2".
std::string Duration(float seconds) { return std::to_string(AdsManagerTrackingEvent::RoundTime(seconds)); }

// The format is recognised by address, so a copy of kInters would count nothing. An interstitial
// or rewarded display raises its own counter and then the total; banner and app-open displays
// change no counter.
void CountDisplay(const FormatWords& format) {
    using UserData = DataSdkManager::UserData;
    if (&format == &kInters) {
        UserData::SetAdInterstitial(UserData::AdInterstitial() + 1);
        // The counter is read back after the store, so the user property carries the new value.
        AnalyticsManager::SetFirebaseProperty("ad_interstitial", std::to_string(UserData::AdInterstitial()));
        AdsManagerTrackingEvent::OnFullAdDisplayed();
    } else if (&format == &kReward) {
        UserData::SetAdReward(UserData::AdReward() + 1);
        AnalyticsManager::SetFirebaseProperty("ad_reward", std::to_string(UserData::AdReward()));
        AdsManagerTrackingEvent::OnFullAdDisplayed();
    }
}

// The handlers every format shares, subscribed in the order analytics expects.
template <class Events>
void SubscribeLoadAndShow(Events& events, const FormatWords& format) {
    events.OnLoadEvent.Add([&format](const AdData& data) { Log(format, "load", {{"ad_unit_name", Text(data.AdUnitId)}}); });
    events.OnLoadedEvent.Add([&format](const AdData& data, float duration) {
        Log(format, "load_success",
            {{"ad_unit_name", Text(data.AdUnitId)}, {"duration", Duration(duration)}, {"ad_source", Text(data.AdSourceName)}});
    });
    events.OnLoadedFailedEvent.Add([&format](const AdData& data, float duration, const std::string& message) {
        Log(format, "load_failed", {{"ad_unit_name", Text(data.AdUnitId)}, {"duration", Duration(duration)}, {"message", message}});
    });
    // The show step puts the placement first for every format, whatever unitFirst says. An
    // interstitial therefore logs show with the placement first but show_failed with the unit
    // first.
    events.OnDisplayEvent.Add([&format](const AdData& data) { Log(format, "show", PlacementAndUnit(data, false)); });
    events.OnDisplayedEvent.Add([&format](const AdData& data) {
        // Counting comes first, so the user properties already include this display when
        // show_success is logged.
        CountDisplay(format);
        ParamDictionary params = PlacementAndUnit(data, format.unitFirstOnSuccess);
        params.emplace_back("ad_source", Text(data.AdSourceName));
        Log(format, "show_success", params);
    });
}

// Kept apart from SubscribeLoadAndShow because the banner group has no OnDisplayFailedEvent, and
// the shared template would not compile for it.
template <class Events>
void SubscribeDisplayFailed(Events& events, const FormatWords& format) {
    events.OnDisplayFailedEvent.Add([&format](const AdData& data, const std::string& message) {
        ParamDictionary params = PlacementAndUnit(data, format.unitFirst);
        params.emplace_back("ad_source", Text(data.AdSourceName));
        params.emplace_back("message", message);
        Log(format, "show_failed", params);
    });
}

void LogCompleted(const FormatWords& format, const AdData& data, AdShowStatus status) {
    ParamDictionary params = PlacementAndUnit(data, format.unitFirst);
    params.emplace_back("status", engine::Enum<AdShowStatus>::ToString(status));
    Log(format, "show_completed", params);
}

// Fits groups whose completion carries only the data and the status. The rewarded completion has
// an extra bool that this lambda does not accept, so Initialize subscribes that format step by
// step.
template <class Events>
void SubscribeFullScreen(Events& events, const FormatWords& format) {
    SubscribeLoadAndShow(events, format);
    SubscribeDisplayFailed(events, format);
    events.OnDisplayCompletedEvent.Add([&format](const AdData& data, AdShowStatus status) { LogCompleted(format, data, status); });
    events.OnPaidEvent.Add(&AdsManagerTrackingEvent::OnAdPaidEvent);
}

} // namespace

void AdsManagerTrackingEvent::Initialize(bool isBannerActive, bool isIntersActive, bool isRewardActive, bool isOpenAdActive,
                                         bool isNativeActive) {
    if (isBannerActive) {
        auto& events = AdsManagerCallbacks::Banner;
        SubscribeLoadAndShow(events, kBanner);
        events.OnDisplayCompletedEvent.Add([](const AdData& data, AdShowStatus status) { LogCompleted(kBanner, data, status); });
        events.OnPaidEvent.Add(&OnAdPaidEvent);
    }
    if (isOpenAdActive) SubscribeFullScreen(AdsManagerCallbacks::OpenAd, kOpenAd);
    if (isIntersActive) SubscribeFullScreen(AdsManagerCallbacks::Interstitial, kInters);
    if (isRewardActive) {
        auto& events = AdsManagerCallbacks::Rewarded;
        SubscribeLoadAndShow(events, kReward);
        SubscribeDisplayFailed(events, kReward);
        // The reward mark of the completion is not logged.
        events.OnDisplayCompletedEvent.Add([](const AdData& data, AdShowStatus status, bool) { LogCompleted(kReward, data, status); });
        events.OnPaidEvent.Add(&OnAdPaidEvent);
    }
    // Native ads report revenue only; their load and show steps get no handler here.
    if (isNativeActive) AdsManagerCallbacks::Native.OnPaidEvent.Add(&OnAdPaidEvent);
}

void AdsManagerTrackingEvent::OnAdPaidEvent(const AdData& data, const AdPaid& adPaid) {
    const std::string unitId = data.AdUnitId.value_or("");
    // Negative revenue is logged as an error and dropped, while zero still goes on to analytics.
    if (adPaid.Revenue < 0) {
        OvixLogger::LogError(engine::Format("Paid {0}: Revenue is invalid {1}", {unitId, adPaid.Revenue}));
        return;
    }
    // A missing source or unit is sent as an empty string here, unlike in the step events, where
    // Text keeps it as no value.
    AnalyticsManager::LogAdRevenue(adPaid.Revenue, adPaid.CurrencyCode, adPaid.AdPlatform, data.AdSourceName.value_or(""), unitId,
                                   engine::Enum<AdUnitType>::ToString(data.AdType), data.Placement, adPaid.CountryCode, true, false);
}

// CountDisplay calls this once for each interstitial or rewarded display, so two interstitials and
// one rewarded ad add three to the total.
void AdsManagerTrackingEvent::OnFullAdDisplayed() {
    using UserData = DataSdkManager::UserData;
    UserData::SetAdTotal(UserData::AdTotal() + 1);
    AnalyticsManager::SetFirebaseProperty("ad_total", std::to_string(UserData::AdTotal()));
}

// Wraps the single parameter in a one-entry dictionary, so both overloads reach analytics by the
// same path.
void AdsManagerTrackingEvent::LogEvent(std::string_view eventName, std::string paramName, ParamValue paramValue,
                                       bool isParamHasNumber) {
    LogEvent(eventName, ParamDictionary{{std::move(paramName), std::move(paramValue)}}, isParamHasNumber);
}

void AdsManagerTrackingEvent::LogEvent(std::string_view eventName, const ParamDictionary& paramValues, bool isParamHasNumber) {
    AnalyticsManager::LogAdEvent(eventName, paramValues, isParamHasNumber);
}

int AdsManagerTrackingEvent::RoundTime(float time) {
    if (time <= 0.0f) return 0;
    if (time <= 1.0f) return 1;
    return static_cast<int>(time);
}

} // namespace Ovix
