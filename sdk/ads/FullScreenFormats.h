/*
 * Supplies the shared ad code with one compile-time table per full-screen format, picked by the
 * unit's C++ type. The primary template has no body, so using it with a type that has no
 * specialization fails to compile. The tables hold no state and need no object: the constants are
 * read straight from the type, the switch is asked anew at each call, and the events are reached
 * by reference. A member the shared templates use has to exist in all three specializations under
 * the same name.
 */
#pragma once

#include <string_view>

#include "sdk/ads/AbstractInterstitial.h"
#include "sdk/ads/AbstractOpenAd.h"
#include "sdk/ads/AbstractRewarded.h"
#include "sdk/ads/AdsManagerCallbacks.h"
#include "sdk/core/DataSdkManager.h"

namespace Ovix {

// What sets the three full-screen formats apart in the one lifecycle the
// network manager runs for all of them: their words in log lines, their
// remote switch and their small rules.
template <class Unit>
struct FullScreenFormat;

template <>
struct FullScreenFormat<AbstractInterstitial> {
    // Goes into the record of a show request before its unit is looked up, when no configured type
    // is at hand yet.
    static constexpr AdUnitType kEarlyType = AdUnitType::Interstitial;
    static constexpr std::string_view kLoadOp = "LoadInterstitial";
    static constexpr std::string_view kLoadByNameOp = "LoadInterstitial";
    static constexpr std::string_view kShowOp = "ShowInterstitial";
    static constexpr std::string_view kRetryOp = "TryReloadInterstitial";
    static constexpr std::string_view kPreloadLine = ":PreloadInterstitial: Start preload Interstitial";
    static constexpr std::string_view kWord = "Interstitial";
    // The text starts with the closing quote because the caller has just written the opening quote
    // and the unit's name, giving 'name' loaded.
    static constexpr std::string_view kLoadedLine = "' loaded";
    static constexpr std::string_view kLoadFailedLine = "' failed to load an ad with error: ";
    static constexpr std::string_view kOpenedLine = "' full screen content opened";
    static constexpr std::string_view kClosedLine = "' full screen content closed";
    static constexpr bool kAlwaysWarnNotInitialized = false;
    // Decides how a show request ends when no ad is ready, no wait was asked for and the network
    // is unreachable: true gives NoInternet, false gives AdNotAvailable.
    static constexpr bool kNoInternetWhenUnreachable = true;
    static constexpr bool kBusyUsesUnitData = true;
    static bool IsSwitchedOff() { return DataSdkManager::IsRemoveInters(); }
    static auto& Events() { return AdsManagerCallbacks::Interstitial; }
};

template <>
struct FullScreenFormat<AbstractRewarded> {
    static constexpr AdUnitType kEarlyType = AdUnitType::Reward;
    static constexpr std::string_view kLoadOp = "LoadRewarded";
    // Used only when a name lookup fails, and differs from kLoadOp for this format alone.
    static constexpr std::string_view kLoadByNameOp = "LoadReward";
    static constexpr std::string_view kShowOp = "ShowRewarded";
    static constexpr std::string_view kRetryOp = "TryReloadRewarded";
    static constexpr std::string_view kPreloadLine = ":PreloadRewarded: Start preload Rewarded";
    static constexpr std::string_view kWord = "Rewarded";
    static constexpr std::string_view kLoadedLine = "' loaded";
    static constexpr std::string_view kLoadFailedLine = "' failed to load an ad with error: ";
    static constexpr std::string_view kOpenedLine = "' full screen content opened";
    static constexpr std::string_view kClosedLine = "' full screen content closed";
    static constexpr bool kAlwaysWarnNotInitialized = false;
    static constexpr bool kNoInternetWhenUnreachable = true;
    static constexpr bool kBusyUsesUnitData = true;
    // Rewarded ads have no remote switch.
    static bool IsSwitchedOff() { return false; }
    static auto& Events() { return AdsManagerCallbacks::Rewarded; }
};

template <>
struct FullScreenFormat<AbstractOpenAd> {
    static constexpr AdUnitType kEarlyType = AdUnitType::OpenAd;
    static constexpr std::string_view kLoadOp = "LoadOpenAd";
    static constexpr std::string_view kLoadByNameOp = "LoadOpenAd";
    static constexpr std::string_view kShowOp = "ShowOpenAd";
    static constexpr std::string_view kRetryOp = "TryReloadOpenAd";
    static constexpr std::string_view kPreloadLine = ":PreloadOpenAd: Start preload";
    static constexpr std::string_view kWord = "OpenAd";
    static constexpr std::string_view kLoadedLine = "' loaded an ad";
    static constexpr std::string_view kLoadFailedLine = "' failed to load an ad with error : ";
    static constexpr std::string_view kOpenedLine = "' content opened";
    static constexpr std::string_view kClosedLine = "' content closed";
    static constexpr bool kAlwaysWarnNotInitialized = true;
    static constexpr bool kNoInternetWhenUnreachable = false;
    // A refused request for a busy unit is reported with the request's own record, which has its
    // placement but no ad unit id or source name.
    static constexpr bool kBusyUsesUnitData = false;
    static bool IsSwitchedOff() { return DataSdkManager::IsRemoveOpenAd(); }
    static auto& Events() { return AdsManagerCallbacks::OpenAd; }
};

} // namespace Ovix
