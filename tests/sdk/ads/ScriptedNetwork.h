#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "sdk/ads/AbstractNetworkManager.h"

namespace sdktest {

// A unit the test makes ready by hand; as on a live network it also stops
// being ready once its ad expired.
template <class Base>
class ScriptedUnit : public Base {
public:
    using Base::Base;
    bool IsReadyToShow() override { return networkHoldsAd && engine::Time::realtimeSinceStartup() < this->ExpiredTime; }
    void DestroyAd() override { networkHoldsAd = false; }
    bool networkHoldsAd = false;
};

// A banner unit whose view the test fills by hand.
class ScriptedBanner : public Ovix::AbstractBanner {
public:
    using AbstractBanner::AbstractBanner;
    bool IsReadyToShow() override { return networkHoldsAd && LoadStatus == Ovix::AdStatus::Loaded; }
    void SetAutoRefresh(bool) override {}
    void DestroyAd() override { networkHoldsAd = false; }
    bool networkHoldsAd = false;
};

// A network whose start and requests are only recorded; tests answer them
// through the report entry points.
class ScriptedNetworkManager : public Ovix::AbstractNetworkManager {
    ENGINE_OBJECT(ScriptedNetworkManager, Ovix::AbstractNetworkManager, "OvixTest", 0)

public:
    static inline bool active = true;
    static inline std::vector<Ovix::AdUnitConfig> units;
    static inline float adaptiveBannerHeight = 0.0f;

    std::string NetworkName() const override { return "Scripted"; }
    bool IsActive() const override { return active; }
    void Initialize(std::function<void()> onInitialized) override {
        AbstractNetworkManager::Initialize(std::move(onInitialized));
        if (BeginNetworkStart()) ++starts;
    }
    void OpenDebuggerMenu() override {}
    float GetAdaptiveBannerHeight(int) override { return adaptiveBannerHeight; }

    void Answer(bool isSuccess) { OnInitializeCompleted(isSuccess); }
    Ovix::AbstractRewarded* RewardedById(const std::string& id) const { return GetRewardedById(id); }
    Ovix::AbstractInterstitial* InterstitialById(const std::string& id) const { return GetInterstitialById(id); }

    using AbstractNetworkManager::OnBannerLoaded;
    using AbstractNetworkManager::OnBannerLoadFailed;
    using AbstractNetworkManager::OnInterstitialClosed;
    using AbstractNetworkManager::OnInterstitialLoaded;
    using AbstractNetworkManager::OnInterstitialLoadFailed;
    using AbstractNetworkManager::OnInterstitialOpened;
    using AbstractNetworkManager::OnOpenAdLoaded;
    using AbstractNetworkManager::OnRewardedClosed;
    using AbstractNetworkManager::OnRewardedLoaded;

    int starts = 0;
    // "load:<name>" and "show:<name>" in the order the network got them.
    std::vector<std::string> requests;
    // Called on every load request, to answer it at once.
    std::function<void(Ovix::AbstractInterstitial&)> onInterstitialLoad;

protected:
    void InitializeAdUnit() override {
        AbstractNetworkManager::InitializeAdUnit();
        if (!IsActive()) return;
        for (const auto& config : units) {
            switch (config.Type) {
            case Ovix::AdUnitType::Interstitial: _interAdList->push_back(std::make_unique<ScriptedUnit<Ovix::AbstractInterstitial>>(config)); break;
            case Ovix::AdUnitType::Reward: _rewardAdList->push_back(std::make_unique<ScriptedUnit<Ovix::AbstractRewarded>>(config)); break;
            case Ovix::AdUnitType::OpenAd: _openAdList->push_back(std::make_unique<ScriptedUnit<Ovix::AbstractOpenAd>>(config)); break;
            case Ovix::AdUnitType::Banner:
                (config.Size == Ovix::AdUnitSize::MREC ? _mrecAdList : _bannerAdList)->push_back(std::make_unique<ScriptedBanner>(config));
                break;
            default: break;
            }
        }
    }
    void LoadNetworkOpenAd(Ovix::AbstractOpenAd& ad) override { requests.push_back("load:" + ad.Config.Name); }
    void ShowNetworkOpenAd(Ovix::AbstractOpenAd& ad) override { requests.push_back("show:" + ad.Config.Name); }
    // Like a live network, a load creates the view with the current options.
    void LoadNetworkBanner(Ovix::AbstractBanner& ad) override {
        requests.push_back("load:" + ad.Config.Name);
        ad.IsNewAdViewRequired = false;
    }
    void ShowNetworkBanner(Ovix::AbstractBanner& ad) override { requests.push_back("show:" + ad.Config.Name); }
    void HideNetworkBanner(Ovix::AbstractBanner& ad) override { requests.push_back("hide:" + ad.Config.Name); }
    void LoadNetworkInterstitial(Ovix::AbstractInterstitial& ad) override {
        requests.push_back("load:" + ad.Config.Name);
        if (onInterstitialLoad) onInterstitialLoad(ad);
    }
    void ShowNetworkInterstitial(Ovix::AbstractInterstitial& ad) override { requests.push_back("show:" + ad.Config.Name); }
    void LoadNetworkRewarded(Ovix::AbstractRewarded& ad) override { requests.push_back("load:" + ad.Config.Name); }
    void ShowNetworkRewarded(Ovix::AbstractRewarded& ad) override { requests.push_back("show:" + ad.Config.Name); }
};

// The network reports a fill: the unit holds an ad from now on.
template <class Unit>
void Fill(Unit& ad) {
    static_cast<ScriptedUnit<Unit>&>(ad).networkHoldsAd = true;
}

inline Ovix::AdUnitConfig Unit(const std::string& name, Ovix::AdUnitType type) {
    Ovix::AdUnitConfig config;
    config.Name = name;
    config.AdUnitIdAndroid = name + "-id";
    config.Type = type;
    return config;
}

} // namespace sdktest
