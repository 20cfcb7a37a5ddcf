// The rules of the ad facade that decide when an ad may appear without the
// player asking for it: interstitial eligibility, the splash-ad choice and
// the app-open ad on return to the app. Every remote key is read at the
// moment of its test, so a fetched change applies to the next request.

#include <algorithm>
#include <cstdint>
#include <memory>

#include "engine/assets/Resources.h"
#include "engine/core/Time.h"
#include "engine/text/Format.h"
#include "sdk/ads/AbstractNetworkManager.h"
#include "sdk/ads/AdsManager.h"
#include "sdk/core/DataSdkManager.h"
#include "sdk/core/Keys.h"
#include "sdk/core/OvixLogger.h"
#include "sdk/services/RemoteConfigManager.h"
#include "sdk/widgets/InternetChecker.h"
#include "sdk/widgets/SplashLoadingLite.h"

namespace Ovix {

namespace {

using RemoteKey = Keys::RemoteConfig;

constexpr std::string_view kReturnGamePlacement = "return_game";
// The return-to-app sequence polls in steps of real time while the overlay
// holds the game clock.
constexpr float kReturnStep = 0.05f;
constexpr float kReturnLoadBudget = 10.0f;
constexpr float kReturnShowBudget = 3.0f;
constexpr float kReturnOverlayMaxTime = 10.0f;

float Now() { return engine::Time::realtimeSinceStartup(); }

// Remote "long" values that count steps or sessions are 32-bit integers.
int RemoteInt(std::string_view key) {
    return static_cast<std::int32_t>(RemoteConfigManager::GetLong(key, 0));
}

float RemoteSeconds(std::string_view key) { return static_cast<float>(RemoteConfigManager::GetLong(key, 0)); }

} // namespace

InterstitialEligibility AdsManager::IsCanShowInterstitial(std::string_view placement) {
    AdsManager* self = Instance();
    if (!self || !self->_intersNetwork) return {.isEligible = false, .checkList = "[NoMediation]"};

    const bool isActive = RemoteConfigManager::GetBoolean(std::string(RemoteKey::AdInterActivePrefix) + std::string(placement), true);
    const int stepRequired = RemoteInt(RemoteKey::AdIntersStep);
    const float interval = RemoteSeconds(RemoteKey::AdIntersTimeInterval);
    const float reduceReward = RemoteSeconds(RemoteKey::AdIntersTimeReduceReward);
    float timePlay = RemoteSeconds(RemoteKey::AdIntersTimePlayToShow);
    if (DataSdkManager::IsFirstOpen()) timePlay = std::max(timePlay, RemoteSeconds(RemoteKey::AdIntersTimeFirstOpenToShow));

    // Every rule is tested, so the list names all that failed, in this order.
    InterstitialEligibility result{.isEligible = true};
    auto fail = [&result](std::string fragment) {
        result.isEligible = false;
        result.checkList += fragment;
    };
    const float now = Now();
    if (!isActive) fail(engine::Format("[Active: {0}] ", isActive));
    const float sinceReward = now - self->_lastRewardDisplayedTime;
    if (sinceReward < reduceReward) fail(engine::Format("[Reward: {0}] ", sinceReward));
    const float sinceInters = now - self->_lastIntersDisplayedTime;
    if (sinceInters < interval) fail(engine::Format("[Interval: {0}] ", sinceInters));
    if (now < timePlay) fail(engine::Format("[TimePlay: {0}] ", now));
    const int step = DataSdkManager::UserData::StepInterstitial();
    if (step < stepRequired) fail(engine::Format("[Step: {0}] ", step));
    return result;
}

void AdsManager::ShowInterstitial(InterstitialRequest request) {
    if (!Instance()) return;
    const InterstitialEligibility eligibility = IsCanShowInterstitial(request.placement);
    if (!eligibility) {
        if (DataSdkManager::IaaSettings::IsDebugLogEnabled()) {
            OvixLogger::Log("AdsManager:ShowInterstitial: Not eligible to show interstitial: " + eligibility.checkList);
        }
        if (request.onAdShowDone) request.onAdShowDone(AdShowStatus::NotPassRequire);
        return;
    }
    AbstractNetworkManager* network = Instance()->_intersNetwork.Get();
    const bool isReady = network->IsInterstitialReadyToShow(request.adName);
    float delayAfterStartCallShow = request.delayAfterStartCallShow;
    if (request.timeWaitToLoading > 0.0f || isReady) {
        if (request.onAdStartCallShow) request.onAdStartCallShow();
        if (!isReady) delayAfterStartCallShow = 0.0f;
    }
    network->ShowInterstitial(std::move(request.placement), std::move(request.adName), request.timeWaitToLoading,
                              delayAfterStartCallShow, std::move(request.onAdShowDone));

    // Each interstitial needs a new run of steps.
    if (DataSdkManager::UserData::StepInterstitial() >= RemoteInt(RemoteKey::AdIntersStep)) {
        DataSdkManager::UserData::SetStepInterstitial(0);
    }
}

void AdsManager::ShowInterstitial(std::string placement, AdShowDone onAdShowDone) {
    ShowInterstitial({.placement = std::move(placement), .onAdShowDone = std::move(onAdShowDone)});
}

void AdsManager::IncreaseStepInterstitial(int numStep) {
    DataSdkManager::UserData::SetStepInterstitial(DataSdkManager::UserData::StepInterstitial() + numStep);
}

SplashAdChoice AdsManager::IsShowSplashAd() {
    SplashAdChoice choice;
    if (DataSdkManager::UserData::SessionCount() < RemoteInt(RemoteKey::AdSplashShowFromSession)) return choice;
    if (RemoteInt(RemoteKey::AdSplashType) != 0) {
        if (DataSdkManager::IsRemoveInters()) return choice;
        choice.adType = AdUnitType::Interstitial;
        choice.adName = DataSdkManager::IaaSettings::SplashIntersName();
    } else {
        if (DataSdkManager::IsRemoveOpenAd()) return choice;
        choice.adName = DataSdkManager::IaaSettings::SplashOpenAdName();
    }
    choice.isShow = true;
    return choice;
}

void AdsManager::ShowReturnOpenAdIfReady() {
    const double interval = RemoteConfigManager::GetDouble(RemoteKey::AdOpenadTimeIntervalShow, 0.0);
    if (!IsCanShowBackOpenAd()) return;
    if (_isReturnOpenAdShowing) return;
    if (DataSdkManager::IsRemoveOpenAd()) return;
    if (_isShowingFullAd) return;
    if (Now() - _timeAppPaused < interval) return;
    if (!DataSdkManager::IaaSettings::LiteSplashLoading()) return;
    _isReturnOpenAdShowing = true;
    StartCoroutine(LoadShowOpenAd());
}

engine::Routine AdsManager::LoadShowOpenAd() {
    InternetChecker::StopCheck();
    if (_bannerNetwork) _bannerNetwork->DismissOpenBannerMRecs();
    // The overlay was there when the test passed; it holds the clock until hidden.
    const engine::Ref<SplashLoadingLite> overlay(DataSdkManager::IaaSettings::LiteSplashLoading());
    if (overlay) overlay->Show(kReturnOverlayMaxTime);
    engine::Resources::UnloadUnusedAssets();

    // The unit belongs to the network: it is looked up again after every wait.
    AbstractOpenAd* first = _openAdNetwork ? _openAdNetwork->GetOpenAdByName({}) : nullptr;
    const std::string adName = first ? first->Config.Name : std::string();
    auto isReady = [this, &adName] {
        AbstractOpenAd* unit = _openAdNetwork ? _openAdNetwork->GetOpenAdByName(adName) : nullptr;
        return unit && unit->IsReadyToShow();
    };
    if (first) {
        _openAdNetwork->LoadOpenAd(*first);
        float budget = kReturnLoadBudget;
        while (!isReady() && budget > 0.0f) {
            co_yield engine::WaitForSecondsRealtime(kReturnStep);
            budget -= kReturnStep;
        }
        if (isReady()) {
            auto isClosed = std::make_shared<bool>(false);
            ShowOpenAd(std::string(kReturnGamePlacement), adName, [isClosed](AdShowStatus) { *isClosed = true; });
            budget = kReturnShowBudget;
            while (!*isClosed && budget > 0.0f) {
                co_yield engine::WaitForSecondsRealtime(kReturnStep);
                budget -= kReturnStep;
            }
        }
    }

    // The end steps run whatever happened above.
    if (overlay) overlay->Hide();
    _isReturnOpenAdShowing = false;
    if (_bannerNetwork) _bannerNetwork->RestoreOpenBannerMRecs();
    InternetChecker::StartCheck(0.0f);
}

} // namespace Ovix
