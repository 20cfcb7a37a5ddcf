/*
 * Builds the SDK around an ads facade whose MAX slot is played by a scripted network, so tests of
 * the facade can decide when start-up and loads are answered. The constructor fixes the settings
 * and the scripted units, Build() swaps the SDK's own facade for a hand-wired one, and
 * BuildStarted() also initialises it and lets the network answer. The pointers are null until
 * Build() has run, so it must come before LoadAndFill(). Work that the SDK defers runs when the
 * world is stepped.
 */
#pragma once

#include <string>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "sdk/ads/AdsManager.h"
#include "sdk/ads/networks/AdmobNetworkManager.h"
#include "sdk/ads/networks/IronSourceNetworkManager.h"
#include "sdk/widgets/AdBreak.h"
#include "sdk/widgets/BannerBackground.h"
#include "sdk/widgets/BannerCollapsiable.h"
#include "tests/sdk/SdkTestSupport.h"
#include "tests/sdk/ads/ScriptedNetwork.h"

namespace sdktest {

// Every format served by the scripted network, which stands in the MAX slot.
inline const std::string kAllFormatsOnMax =
    R"("BANNER_NETWORK": "AppLovin", "INTERS_NETWORK": "AppLovin", "REWARD_NETWORK": "AppLovin", "OPENAD_NETWORK": "AppLovin")";

// The SDK's objects with a facade whose MAX manager is the scripted network
// and whose AdMob and ironSource managers are the inactive ones.
class FacadeWorld {
public:
    // The settings argument is a bare fragment without braces, joined with a comma to the fixed
    // switches. An empty string adds no comma either, which keeps the JSON valid.
    explicit FacadeWorld(const std::string& settings = kAllFormatsOnMax,
                         const std::string& remoteDefaults = R"({"remoteDefaults": []})")
        : sdk(R"({"SDK_AUTO_INIT": false, "SDK_AUTO_ATT": false, "SDK_AUTO_UMP": false, "AD_DEBUG_LOG_ENABLE": true)" +
                  (settings.empty() ? std::string() : ", " + settings) + "}",
              remoteDefaults) {
        // Both members are static and outlive one world, so each constructor writes them anew,
        // before Build() adds the component.
        ScriptedNetworkManager::active = true;
        ScriptedNetworkManager::units = {Unit("inter", Ovix::AdUnitType::Interstitial),
                                         Unit("reward", Ovix::AdUnitType::Reward), Unit("open", Ovix::AdUnitType::OpenAd),
                                         Unit("banner", Ovix::AdUnitType::Banner), MRec("mrec")};
    }

    // The facade wakes after its references are wired, as the builder does it.
    Ovix::AdsManager& Build() {
        sdk.Build();
        // The facade made by sdk.Build() goes first, so that one facade is left. From here on
        // sdk.sdk.adsManager is stale; use the facade member.
        engine::Object::DestroyImmediate(sdk.sdk.adsManager->gameObject());
        engine::GameObject* object = engine::GameObject::Create("Facade");
        // Staying inactive until SetActive(true) below holds back the wake-up while components are
        // added and pointers assigned.
        object->SetActive(false);
        max = object->AddComponent<ScriptedNetworkManager>();
        admob = object->AddComponent<Ovix::AdmobNetworkManager>();
        ironSource = object->AddComponent<Ovix::IronSourceNetworkManager>();
        facade = object->AddComponent<Ovix::AdsManager>();
        facade->_admobManager = admob;
        facade->_ironSourceManager = ironSource;
        facade->_maxManager = max;
        facade->_adBreak = sdk.sdk.adWidgets.adBreak;
        facade->_bannerCollapsible = sdk.sdk.adWidgets.bannerCollapsible;
        facade->_bannerBackgroundCover = sdk.sdk.adWidgets.bannerBackground;
        object->SetActive(true);
        return *facade;
    }

    // Hooks the facade and has the scripted network answer at once.
    Ovix::AdsManager& BuildStarted() {
        Build();
        facade->Initialize(nullptr);
        max->Answer(true);
        sdk.world.Step();
        return *facade;
    }

    // An MREC has the Banner type and differs by its size alone.
    static Ovix::AdUnitConfig MRec(const std::string& name) {
        Ovix::AdUnitConfig config = Unit(name, Ovix::AdUnitType::Banner);
        config.Size = Ovix::AdUnitSize::MREC;
        return config;
    }

    // The scripted network reports a fill of the unit.
    template <class Ad>
    void LoadAndFill(Ad& ad) {
        // The unit's base class picks the branch at compile time; a type that is neither
        // interstitial nor rewarded is treated as an open ad. Fill() comes before the loaded
        // callback so that the unit already holds an ad when the report arrives.
        if constexpr (std::is_base_of_v<Ovix::AbstractInterstitial, Ad>) {
            max->LoadInterstitial(ad);
            Fill(ad);
            max->OnInterstitialLoaded(ad, 100);
        } else if constexpr (std::is_base_of_v<Ovix::AbstractRewarded, Ad>) {
            max->LoadRewarded(ad.Config.Name);
            Fill(ad);
            max->OnRewardedLoaded(ad, 100);
        } else {
            max->LoadOpenAd(ad);
            Fill(ad);
            max->OnOpenAdLoaded(ad, 100);
        }
        sdk.world.Step();
    }

    // Real time, which keeps running when the time scale is 0.
    float Now() const { return engine::Time::realtimeSinceStartup(); }
    engine::testing::World& world() { return sdk.world; }

    SdkWorld sdk;
    ScriptedNetworkManager* max = nullptr;
    Ovix::AdmobNetworkManager* admob = nullptr;
    Ovix::IronSourceNetworkManager* ironSource = nullptr;
    Ovix::AdsManager* facade = nullptr;
};

} // namespace sdktest
