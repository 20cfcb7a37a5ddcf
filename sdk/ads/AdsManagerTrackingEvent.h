#pragma once

#include <string>
#include <string_view>

#include "sdk/ads/AdTypes.h"
#include "sdk/core/EventParams.h"

namespace Ovix {

// Turns the ad event hub into analytics events: one per load and show step
// and format, the stored display counters mirrored as user properties, and
// the revenue of every impression.
class AdsManagerTrackingEvent {
public:
    // Subscribes the handlers of the active formats (once, by the facade).
    static void Initialize(bool isBannerActive, bool isIntersActive, bool isRewardActive, bool isOpenAdActive,
                           bool isNativeActive);

    static void OnAdPaidEvent(const AdData& data, const AdPaid& adPaid);
    static void OnFullAdDisplayed();

    static void LogEvent(std::string_view eventName, std::string paramName, ParamValue paramValue, bool isParamHasNumber);
    static void LogEvent(std::string_view eventName, const ParamDictionary& paramValues, bool isParamHasNumber);

    // Whole seconds for a duration: 0 for none, 1 for up to a second, else the fraction dropped.
    static int RoundTime(float time);
};

} // namespace Ovix
