#pragma once

namespace Ovix {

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

} // namespace Ovix
