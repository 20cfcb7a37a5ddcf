#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "sdk/ads/AdsManager.h"
#include "sdk/ads/networks/AdmobNetworkManager.h"
#include "sdk/widgets/AdBreak.h"
#include "sdk/widgets/BannerBackground.h"
#include "sdk/widgets/BannerCollapsiable.h"
#include "tests/sdk/SdkTestSupport.h"
#include "tests/sdk/ads/ScriptedNetwork.h"

namespace sdktest {

// The facade's banner and interstitial network for the widget tests: it
// serves the test's units, answers its start at once and records what the
// widgets ask of it ("show:<placement>:<unit>", "hide:<unit>", "load:<unit>").
class WidgetNetwork : public Ovix::AdmobNetworkManager {
    ENGINE_OBJECT(WidgetNetwork, Ovix::AdmobNetworkManager, "OvixTest", 0)

public:
    static inline std::vector<Ovix::AdUnitConfig> units;

    bool IsActive() const override { return true; }
    void Initialize(std::function<void()> onInitialized) override {
        AbstractNetworkManager::Initialize(std::move(onInitialized));
        OnInitializeCompleted(true);
    }

    // The interstitial holds an ad from now on.
    void FillInterstitial() {
        Ovix::AbstractInterstitial* ad = GetInterstitialByName("");
        static_cast<ScriptedUnit<Ovix::AbstractInterstitial>&>(*ad).networkHoldsAd = true;
        OnInterstitialLoaded(*ad, 100);
    }
    void CloseInterstitial() { OnInterstitialClosed(*GetInterstitialByName("")); }

    std::vector<std::string> requests;

protected:
    void InitializeAdUnit() override {
        AbstractNetworkManager::InitializeAdUnit();
        for (const auto& config : units) {
            if (config.Type == Ovix::AdUnitType::Interstitial) {
                _interAdList->push_back(std::make_unique<ScriptedUnit<Ovix::AbstractInterstitial>>(config));
            } else if (config.Type == Ovix::AdUnitType::Banner) {
                auto& list = config.Size == Ovix::AdUnitSize::MREC ? _mrecAdList : _bannerAdList;
                list->push_back(std::make_unique<ScriptedBanner>(config));
            }
        }
    }
    void LoadNetworkInterstitial(Ovix::AbstractInterstitial&) override {}
    void ShowNetworkInterstitial(Ovix::AbstractInterstitial& ad) override {
        requests.push_back("show:" + ad.Placement + ":" + ad.Config.Name);
    }
    // A load makes the view at once, as a live network's fill would.
    void LoadNetworkBanner(Ovix::AbstractBanner& ad) override {
        ad.IsNewAdViewRequired = false;
        static_cast<ScriptedBanner&>(ad).networkHoldsAd = true;
        requests.push_back("load:" + ad.Config.Name);
    }
    void ShowNetworkBanner(Ovix::AbstractBanner& ad) override { requests.push_back("show:" + ad.Placement + ":" + ad.Config.Name); }
    void HideNetworkBanner(Ovix::AbstractBanner& ad) override { requests.push_back("hide:" + ad.Config.Name); }
};

inline Ovix::AdUnitConfig BannerUnitConfig(const std::string& name, Ovix::AdUnitSize size,
                                           Ovix::AdUnitPosition position = Ovix::AdUnitPosition::Bottom) {
    Ovix::AdUnitConfig config = Unit(name, Ovix::AdUnitType::Banner);
    config.Size = size;
    config.Position = position;
    return config;
}

// The SDK's objects with the facade replaced by one whose banner and
// interstitial network is a WidgetNetwork; the widgets the builder made stay
// wired to it. Settings name "Admob" for both formats.
struct WidgetFacade {
    WidgetNetwork* network = nullptr;
    Ovix::AdsManager* ads = nullptr;

    void Build(SdkWorld& sdk) {
        Ovix::SdkObjects& built = sdk.Build();
        engine::Object::DestroyImmediate(built.adsManager->gameObject());
        engine::GameObject* object = engine::GameObject::Create("AdsManager");
        object->SetActive(false);
        ads = object->AddComponent<Ovix::AdsManager>();
        network = object->AddComponent<WidgetNetwork>();
        ads->_admobManager = network;
        ads->_adBreak = built.adWidgets.adBreak;
        ads->_bannerCollapsible = built.adWidgets.bannerCollapsible;
        ads->_bannerBackgroundCover = built.adWidgets.bannerBackground;
        object->SetActive(true);
        network->Initialize(nullptr);
    }
};

// Settings of the widget tests: both formats on the scripted network, the ad
// debug lines on, and whatever the test adds (a JSON member list).
inline std::string WidgetSettings(const std::string& extra = "") {
    std::string json = R"({"SDK_AUTO_INIT": false, "AD_DEBUG_LOG_ENABLE": true, "BANNER_NETWORK": "Admob",
                          "INTERS_NETWORK": "Admob", "AD_AUTO_PRELOAD_ENABLE": false)";
    if (!extra.empty()) json += ", " + extra;
    return json + "}";
}

// Remote defaults from (key, type, value) triples.
inline std::string RemoteDefaults(const std::vector<std::array<std::string, 3>>& entries) {
    std::string json = R"({"remoteDefaults": [)";
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i) json += ", ";
        json += R"({"key": ")" + entries[i][0] + R"(", "type": ")" + entries[i][1] + R"(", "value": ")" + entries[i][2] + R"("})";
    }
    return json + "]}";
}

} // namespace sdktest
