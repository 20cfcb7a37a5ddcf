#pragma once

#include <optional>
#include <string>

namespace Ovix {

// The load state of one ad unit; the names appear in log lines.
enum class AdStatus {
    NotLoaded = 0,
    Loading = 1,
    Loaded = 2,
    WaitedToRetryLoad = 3,
    Showing = 4,
    Showed = 5,
};

// The result of a show request; the names are written into analytics and
// log lines as they stand.
enum class AdShowStatus {
    ShowOk = 0,
    LoadFailed = 1,
    ShowFailed = 2,
    NoInternet = 3,
    AdExpired = 4,
    AdNotAvailable = 5,
    RemoveAd = 6,
    AdUnitNotInit = 7,
    AdUnitNotExists = 8,
    NoMediation = 9,
    AdBusyLoading = 10,
    AdBusyShowing = 11,
    LoadTimeOut = 12,
    SdkNotInit = 13,
    NotPassRequire = 14,
};

// The format of a configured ad unit.
enum class AdUnitType {
    OpenAd = 0,
    Banner = 1,
    Interstitial = 2,
    Reward = 3,
    InterstitialReward = 4,
    Native = 5,
    NativeCustom = 6,
};

// An ad network.
enum class AdNetwork {
    None = 0,
    Admob = 1,
    IronSource = 2,
    AppLovin = 3,
};

// What every ad event carries about the unit. A show request's first event
// comes before a unit is chosen: it has no unit id and no source, which is
// not the same as an empty text (analytics leaves absent values out).
struct AdData {
    std::string Placement;
    std::optional<std::string> AdUnitId;
    AdUnitType AdType = AdUnitType::OpenAd;
    std::optional<std::string> AdSourceName;

    friend bool operator==(const AdData&, const AdData&) = default;
};

// One paid impression as the network reported it.
struct AdPaid {
    std::string Precision;
    double Revenue = 0.0;
    std::string CurrencyCode;
    AdNetwork AdPlatform = AdNetwork::None;
    std::string CountryCode;

    friend bool operator==(const AdPaid&, const AdPaid&) = default;
};

} // namespace Ovix
