#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "sdk/ads/AdTypes.h"
#include "sdk/ads/AdsManager.h"
#include "sdk/core/EventParams.h"

namespace Game {

// Everything the splash asks of the publisher SDK, in one place. Each call
// forwards to the SDK's static facades; tests put a scripted SDK in its place
// (SplashManager::UseSdk) to drive the readiness flags, the units and the
// ads' callbacks.
class SplashSdk {
public:
    virtual ~SplashSdk() = default;

    virtual std::optional<bool> AdsInitialized();
    virtual std::optional<bool> RemoteConfigInitialized();
    virtual void SetIsCanShowBackOpenAd(bool value);
    virtual void StartInternetCheck();
    virtual bool IsAgeConsentSubmited();
    virtual std::string SplashMRecAdName();
    virtual bool GetBoolean(std::string_view key, bool defaultValue);
    virtual void PreloadTemplateResources();

    // --- MRECs ---
    virtual bool HasMRec(std::string_view adName);
    virtual void ShowMRec(std::string_view placement, std::string_view adName);
    virtual void HideMRec(std::string_view adName);

    // --- the splash ad: an app-open ad or an interstitial ---
    virtual Ovix::SplashAdChoice IsShowSplashAd();
    // The unit of that kind and name exists.
    virtual bool HasFullScreenAd(Ovix::AdUnitType type, std::string_view adName);
    virtual void LoadFullScreenAd(Ovix::AdUnitType type, std::string_view adName);
    virtual bool IsFullScreenAdReady(Ovix::AdUnitType type, std::string_view adName);
    // Shows the unit at "placement" with no rules: ShowOpenAd or ShowInterstitialImmediately.
    virtual void ShowFullScreenAd(Ovix::AdUnitType type, std::string placement, std::string adName,
                                  Ovix::AdShowDone onAdShowDone);
    virtual void PreloadAdsManually();
    virtual void AdBreakStart();

    virtual void LogEvent(std::string_view eventName, const Ovix::ParamDictionary& parameters);
};

} // namespace Game
