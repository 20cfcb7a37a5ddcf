/*
 * Forwards each call of the splash's SDK interface to the publisher SDK's static facades for ads,
 * remote config, analytics, user data and the connection check. The object keeps no state, so an
 * answer is whatever the facade reports at that moment, and a caller waiting for readiness has to
 * ask again. Calls about the splash ad take an ad type and branch on it here, so the splash can
 * treat an app-open ad and an interstitial alike.
 */
#include "game/splash/SplashSdk.h"

#include "sdk/ads/AbstractInterstitial.h"
#include "sdk/ads/AbstractOpenAd.h"
#include "sdk/core/DataSdkManager.h"
#include "sdk/services/AnalyticsManager.h"
#include "sdk/services/RemoteConfigManager.h"
#include "sdk/widgets/InternetChecker.h"

namespace Game {

namespace {

// Both kinds of splash ad report the same way.
using SplashAdUnit = Ovix::FullScreenAdUnit<std::function<void(Ovix::AdShowStatus)>>;

// Finds the unit through the base type both kinds share. A type other than these two gives null,
// the same answer callers must expect for a name without a unit.
SplashAdUnit* FullScreenUnit(Ovix::AdUnitType type, std::string_view adName) {
    if (type == Ovix::AdUnitType::OpenAd) return Ovix::AdsManager::GetOpenAdByName(adName);
    if (type == Ovix::AdUnitType::Interstitial) return Ovix::AdsManager::GetInterstitialByName(adName);
    return nullptr;
}

} // namespace

std::optional<bool> SplashSdk::AdsInitialized() { return Ovix::AdsManager::IsInitialized(); }

std::optional<bool> SplashSdk::RemoteConfigInitialized() { return Ovix::RemoteConfigManager::IsInitialized(); }

void SplashSdk::SetIsCanShowBackOpenAd(bool value) { Ovix::AdsManager::SetIsCanShowBackOpenAd(value); }

void SplashSdk::StartInternetCheck() { Ovix::InternetChecker::StartCheck(0.0f); }

bool SplashSdk::IsAgeConsentSubmited() { return Ovix::DataSdkManager::UserData::IsAgeConsentSubmited(); }

std::string SplashSdk::SplashMRecAdName() { return Ovix::DataSdkManager::IaaSettings::SplashMRecAdName(); }

bool SplashSdk::GetBoolean(std::string_view key, bool defaultValue) {
    return Ovix::RemoteConfigManager::GetBoolean(key, defaultValue);
}

void SplashSdk::PreloadTemplateResources() { Ovix::DataSdkManager::PreloadTemplateResources(); }

bool SplashSdk::HasMRec(std::string_view adName) { return Ovix::AdsManager::GetMRecByName(adName) != nullptr; }

void SplashSdk::ShowMRec(std::string_view placement, std::string_view adName) {
    Ovix::AdsManager::ShowMRec(placement, adName);
}

void SplashSdk::HideMRec(std::string_view adName) { Ovix::AdsManager::HideMRec(adName); }

Ovix::SplashAdChoice SplashSdk::IsShowSplashAd() { return Ovix::AdsManager::IsShowSplashAd(); }

bool SplashSdk::HasFullScreenAd(Ovix::AdUnitType type, std::string_view adName) {
    // Only existence is tested here; a unit that exists may still have no ad loaded, which
    // IsFullScreenAdReady tells.
    return FullScreenUnit(type, adName) != nullptr;
}

void SplashSdk::LoadFullScreenAd(Ovix::AdUnitType type, std::string_view adName) {
    // Any other type matches neither line, so nothing is requested and no error is raised.
    if (type == Ovix::AdUnitType::OpenAd) Ovix::AdsManager::LoadOpenAd(adName);
    if (type == Ovix::AdUnitType::Interstitial) Ovix::AdsManager::LoadInterstitial(adName);
}

bool SplashSdk::IsFullScreenAdReady(Ovix::AdUnitType type, std::string_view adName) {
    SplashAdUnit* unit = FullScreenUnit(type, adName);
    // The null test comes first, so a missing unit or an unsupported type reads as "not ready"
    // instead of being dereferenced.
    return unit && unit->IsReadyToShow();
}

void SplashSdk::ShowFullScreenAd(Ovix::AdUnitType type, std::string placement, std::string adName,
                                 Ovix::AdShowDone onAdShowDone) {
    // Just one branch runs, so the strings and the callback are moved from at most once. For any
    // other type nothing is shown and onAdShowDone is not called.
    if (type == Ovix::AdUnitType::OpenAd)
        Ovix::AdsManager::ShowOpenAd(std::move(placement), std::move(adName), std::move(onAdShowDone));
    else if (type == Ovix::AdUnitType::Interstitial)
        Ovix::AdsManager::ShowInterstitialImmediately(std::move(placement), std::move(adName), std::move(onAdShowDone));
}

void SplashSdk::PreloadAdsManually() { Ovix::AdsManager::PreloadAdsManually(); }

void SplashSdk::AdBreakStart() { Ovix::AdsManager::AdBreakStart(); }

void SplashSdk::LogEvent(std::string_view eventName, const Ovix::ParamDictionary& parameters) {
    Ovix::AnalyticsManager::LogEvent(eventName, parameters);
}

} // namespace Game
