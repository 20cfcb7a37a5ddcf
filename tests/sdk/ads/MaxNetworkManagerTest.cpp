#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/EnumRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/math/Rect.h"
#include "engine/outside/MediationStandIn.h"
#include "engine/platform/Screen.h"
#include "sdk/ads/AdsManagerCallbacks.h"
#include "sdk/ads/AdsManager.h"
#include "sdk/ads/networks/AdmobNetworkManager.h"
#include "sdk/ads/networks/IronSourceNetworkManager.h"
#include "sdk/ads/networks/MaxNetworkManager.h"
#include "sdk/services/GoogleUmpManager.h"
#include "tests/sdk/SdkTestSupport.h"

namespace sdktest {
namespace {

using engine::outside::MediationLoadOutcome;
using engine::outside::MediationStandIn;
using engine::outside::MediationViewFormat;
using engine::outside::MediationViewPosition;
using Ovix::AdShowStatus;
using Ovix::AdStatus;
using Ovix::AdUnitPosition;

// Every kind of unit the settings can list, two of which the network does not serve.
constexpr const char* kSettings = R"({"SDK_AUTO_INIT": false, "AD_DEBUG_LOG_ENABLE": true, "APPLOVIN_AD_UNIT": [
  {"Name": "banner", "AdUnitIdAndroid": "banner-id", "Type": "Banner", "Size": "Adaptive", "Position": "Bottom"},
  {"Name": "strip", "AdUnitIdAndroid": "strip-id", "Type": "Banner", "Size": "Banner", "Position": "Center"},
  {"Name": "mrec", "AdUnitIdAndroid": "mrec-id", "Type": "Banner", "Size": "MREC", "Position": "TopLeft", "X": 10, "Y": 20},
  {"Name": "inter", "AdUnitIdAndroid": "inter-id", "Type": "Interstitial"},
  {"Name": "reward", "AdUnitIdAndroid": "reward-id", "Type": "Reward"},
  {"Name": "open", "AdUnitIdAndroid": "open-id", "Type": "OpenAd"},
  {"Name": "combo", "AdUnitIdAndroid": "combo-id", "Type": "InterstitialReward"},
  {"Name": "native", "AdUnitIdAndroid": "native-id", "Type": "Native"}]})";

std::string Name(AdShowStatus status) { return engine::Enum<AdShowStatus>::ToString(status); }

class MaxNetworkManagerTest : public ::testing::Test {
protected:
    explicit MaxNetworkManagerTest(const char* settings = kSettings) : sdk(settings) {
        // The screen is global state that decides pixel offsets and the small-screen rule for
        // MRECs, and one test changes it, so it's set again each time.
        engine::Screen::SetResolution(1080, 1920);
        engine::Screen::SetDpi(480.0f);
        engine::outside::MediationNetwork::Use(standIn);
        sdk.consent->ScriptCanRequestAds({true});
    }

    // With false the manager is built but not started, which is enough to inspect its units or to
    // start it by hand. Otherwise the step brings in the network's answer.
    Ovix::MaxNetworkManager& Start(bool initialise = true) {
        manager = sdk.Build().maxNetworkManager;
        if (initialise) {
            manager->Initialize(nullptr);
            sdk.world.Step();
        }
        return *manager;
    }
    // Changes a copy of the current settings and writes it back whole, so fields that the change
    // doesn't touch keep their values.
    void Configure(const std::function<void(engine::outside::MediationStandInSettings&)>& change) {
        auto settings = standIn->settings();
        change(settings);
        standIn->Configure(settings);
    }
    // The cast relies on this manager creating its banners as MaxBanner. An unknown name would
    // give a null pointer to dereference.
    Ovix::MaxBanner& Banner(const std::string& name) { return static_cast<Ovix::MaxBanner&>(*manager->GetBannerByName(name)); }
    Ovix::MaxBanner& MRec() { return static_cast<Ovix::MaxBanner&>(*manager->GetMRecByName("mrec")); }
    Ovix::AbstractInterstitial& Inter() { return *manager->GetInterstitialByName("inter"); }
    Ovix::AbstractRewarded& Reward() { return *manager->GetRewardedByName("reward"); }
    // Counts exact matches in the log, so the text must name the call, the format and the id, as
    // in "show:Interstitial:inter-id".
    long Calls(const std::string& call) const {
        const auto calls = standIn->calls();
        return std::count(calls.begin(), calls.end(), call);
    }
    void LoadInter() {
        manager->LoadInterstitial(Inter());
        sdk.world.StepSeconds(1.1f);
        ASSERT_TRUE(Inter().IsReadyToShow());
    }

    SdkWorld sdk;
    std::shared_ptr<MediationStandIn> standIn = std::make_shared<MediationStandIn>();
    Ovix::MaxNetworkManager* manager = nullptr;
};

TEST_F(MaxNetworkManagerTest, UnitsFollowTheTypeAndSizeAndUnsupportedTypesAreSkipped) {
    Start(false);
    // Eight entries in the settings give six units. The MREC has the Banner type but is sorted out
    // by its size into a list of its own.
    EXPECT_EQ(manager->BannerAdList()->size(), 2u);
    EXPECT_EQ(manager->MRecAdList()->size(), 1u);
    EXPECT_EQ(manager->InterAdList()->size(), 1u);
    EXPECT_EQ(manager->RewardAdList()->size(), 1u);
    EXPECT_EQ(manager->OpenAdList()->size(), 1u);
    EXPECT_NE(dynamic_cast<Ovix::MaxOpenAd*>(manager->GetOpenAdByName("open")), nullptr);
    EXPECT_NE(dynamic_cast<Ovix::MaxRewarded*>(&Reward()), nullptr);
    // The combined and the native entries must vanish from the lookups as well; a unit of the
    // wrong class would fail only later, when it is shown.
    EXPECT_EQ(manager->GetInterstitialByName("combo"), nullptr);
    EXPECT_EQ(manager->GetRewardedByName("combo"), nullptr);
    EXPECT_EQ(manager->GetBannerByName("native"), nullptr);
    EXPECT_EQ(manager->NetworkName(), "AppLovin");
}

TEST_F(MaxNetworkManagerTest, StartHandsConsentFirstAndTheAnswerOnTheNetworksThreadSubscribesTheListedFormats) {
    Start(false);
    int initialised = 0;
    manager->Initialize([&] { ++initialised; });
    manager->Initialize([&] { ++initialised; });
    // Consent must reach the network before it starts, or the first requests would go out without
    // it. The second Initialize() adds its callback to the start already under way.
    EXPECT_EQ(standIn->calls(), (std::vector<std::string>{"consent:True", "start"})) << "one start while in flight";

    // Only the network moves here, not the executor, which separates the moment the answer is
    // stored from the moment the callbacks run.
    standIn->Tick();  // the network answers on its own thread
    EXPECT_EQ(manager->IsInitialized(), true);
    EXPECT_EQ(initialised, 0) << "the callbacks wait for the executor";
    sdk.world.Step();
    EXPECT_EQ(initialised, 2);
    // One subscription for each format that has units, in a fixed order.
    EXPECT_EQ(standIn->subscriptions(), (std::vector<std::string>{"AppOpen", "Banner", "MRec", "Interstitial", "Rewarded"}));
    EXPECT_TRUE(sdk.world.logs().Contains("AppLovinManager: Initialization successed"));
}

// Settings with a single interstitial, to show that the other formats stay unsubscribed.
class MaxNetworkManagerFewUnitsTest : public MaxNetworkManagerTest {
protected:
    MaxNetworkManagerFewUnitsTest()
        : MaxNetworkManagerTest(R"({"SDK_AUTO_INIT": false, "APPLOVIN_AD_UNIT": [
            {"Name": "inter", "AdUnitIdAndroid": "inter-id", "Type": "Interstitial"}]})") {}
};

TEST_F(MaxNetworkManagerFewUnitsTest, OnlyFormatsWithUnitsListen) {
    Start();
    EXPECT_EQ(manager->IsInitialized(), true);
    EXPECT_EQ(standIn->subscriptions(), std::vector<std::string>{"Interstitial"});
}

TEST_F(MaxNetworkManagerTest, ConsentChangesReachTheNetworkFromTheClientItself) {
    // Consent is refused before the start, so the first value handed over is False.
    sdk.consent->ScriptCanRequestAds({false});
    Start();
    Ovix::GoogleUmpManager::SetCanRequestAds(true);  // the cached answer is not what the network gets
    sdk.sdk.googleUmpManager->UpdateConsentStatus(nullptr);
    sdk.consent->AnswerUpdate();
    sdk.world.Step();
    // The cache was set to true above, yet the network still has the client's refusal.
    EXPECT_EQ(standIn->hasUserConsent(), false);

    sdk.consent->ScriptCanRequestAds({true});
    sdk.sdk.googleUmpManager->LoadShowConsent();
    sdk.consent->AnswerForm();
    sdk.world.Step();
    // The update left the answer at False and caused no further call; the form changed it, which
    // produced the single consent:True.
    EXPECT_EQ(standIn->calls(), (std::vector<std::string>{"consent:False", "start", "consent:True"}));

    manager->LoadInterstitial(Inter());
    sdk.world.StepSeconds(1.1f);
    // The new consent has to apply to the next load without restarting the network.
    EXPECT_EQ(standIn->servedPersonalised(), std::vector<bool>{true});
}

// A position with the number expected from the banner table and the one from the MREC table.
struct PositionCase {
    AdUnitPosition position;
    int banner;
    int mrec;
};

TEST_F(MaxNetworkManagerTest, PositionTablesMapEveryValueAndAnythingElseToBottomCentre) {
    Start(false);
    // The tables agree except on the three centre positions, where a banner falls back to 7 and an
    // MREC gets 3, 4 or 5. The values -1 and 10 lie outside the named positions and must fall back
    // as well.
    const std::vector<PositionCase> cases = {
        {AdUnitPosition::Top, 1, 1},         {AdUnitPosition::Bottom, 7, 7},      {AdUnitPosition::TopLeft, 0, 0},
        {AdUnitPosition::TopRight, 2, 2},    {AdUnitPosition::BottomLeft, 6, 6},  {AdUnitPosition::BottomRight, 8, 8},
        {AdUnitPosition::Center, 7, 3},      {AdUnitPosition::LeftCenter, 7, 4},  {AdUnitPosition::RightCenter, 7, 5},
        {AdUnitPosition::Custom, 7, 7},      {static_cast<AdUnitPosition>(-1), 7, 7}, {static_cast<AdUnitPosition>(10), 7, 7},
    };
    Ovix::MaxBanner& unit = Banner("banner");
    for (const auto& c : cases) {
        unit.CurrentAdViewOptions.Position = c.position;
        EXPECT_EQ(unit.GetBannerPosition(), c.banner) << static_cast<int>(c.position);
        EXPECT_EQ(unit.GetAdViewPosition(), c.mrec) << static_cast<int>(c.position);
    }
}

TEST_F(MaxNetworkManagerTest, AnOffsetMRecIsCreatedAtItsDpPointFromTheSafeAreasCorner) {
    // With a density of 3, 10 dp become 30 pixels and come back as 10 dp, so the offsets arrive
    // unchanged.
    Configure([](auto& s) { s.screenDensity = 3.0f; });
    Start();
    manager->LoadBanner(MRec());
    auto view = standIn->View(MediationViewFormat::MRec, "mrec-id");
    ASSERT_TRUE(view && view->dpPoint);
    EXPECT_FLOAT_EQ(view->dpPoint->first, 10.0f);
    EXPECT_FLOAT_EQ(view->dpPoint->second, 20.0f);
    EXPECT_TRUE(MRec().IsReadyToShow()) << "ready once the view exists";

    // Without a density from the network, the engine's dpi decides (264 when it reports none).
    Configure([](auto& s) { s.screenDensity = 0.0f; });
    engine::Screen::SetDpi(0.0f);
    // A unit that counts as loaded would not create its view again, so the status is reset before
    // each new creation.
    MRec().LoadStatus = AdStatus::NotLoaded;
    manager->LoadBanner(MRec());
    view = standIn->View(MediationViewFormat::MRec, "mrec-id");
    ASSERT_TRUE(view && view->dpPoint);
    EXPECT_NEAR(view->dpPoint->first, 16.0f / (264.0f / 160.0f), 1e-4f);  // 10 dp are 16 px at 264 dpi
    // At 264 dpi the factor is 264 / 160 = 1.65. The second offset gives 33 whole pixels and
    // returns as 20 dp, while the first gives 16.5, is cut to 16 and ends near 9.70 dp.
    EXPECT_NEAR(view->dpPoint->second, 33.0f / (264.0f / 160.0f), 1e-4f);

    // A small screen puts an auto-optimised MREC at its anchor whatever its offsets.
    engine::Screen::SetResolution(720, 1280);
    MRec().LoadStatus = AdStatus::NotLoaded;
    manager->LoadBanner(MRec());
    view = standIn->View(MediationViewFormat::MRec, "mrec-id");
    EXPECT_EQ(view->position, MediationViewPosition::TopLeft);
    // Anchor and point exclude each other: a view placed by its anchor has no point.
    EXPECT_FALSE(view->dpPoint.has_value());
}

TEST_F(MaxNetworkManagerTest, EveryCreationOfAnAdaptiveBannerCarriesTheAdaptiveParameterAndNoOtherViewDoes) {
    Start();
    // The second round creates the same views again, because a parameter set only at the first
    // creation would be missing there.
    for (int i = 0; i < 2; ++i) {
        for (Ovix::AbstractBanner* unit : {static_cast<Ovix::AbstractBanner*>(&Banner("banner")), manager->GetBannerByName("strip"),
                                           manager->GetMRecByName("mrec")}) {
            unit->LoadStatus = AdStatus::NotLoaded;
            manager->LoadBanner(*unit);
        }
    }
    EXPECT_EQ(Calls("create:Banner:banner-id"), 2);
    EXPECT_EQ(Calls("extra:banner-id:adaptive_banner=True"), 2);
    std::vector<std::string> extras;
    for (const auto& call : standIn->calls())
        if (call.rfind("extra:", 0) == 0) extras.push_back(call);
    // Counts the parameters of all units together: two in total, both already matched to the
    // adaptive banner, leave none for the strip or the MREC.
    EXPECT_EQ(extras.size(), 2u);
    // The strip is configured as Center, which the banner table turns into the bottom centre.
    EXPECT_EQ(standIn->View(MediationViewFormat::Banner, "strip-id")->position, MediationViewPosition::BottomCenter);
}

TEST_F(MaxNetworkManagerTest, ShowingAShownViewCallsNothingHidingAlwaysCalls) {
    Start();
    // No load comes first; showing an MREC that has no view yet also creates and loads it.
    manager->ShowMRec("menu", "mrec");
    sdk.world.StepSeconds(1.1f);
    ASSERT_TRUE(standIn->View(MediationViewFormat::MRec, "mrec-id")->shown);
    manager->ShowMRec("menu", "mrec");
    sdk.world.Step();
    // The second show finds the view on screen and sends nothing to the network.
    EXPECT_EQ(Calls("showView:MRec:mrec-id"), 1);

    manager->HideMRec("mrec");
    manager->HideMRec("mrec");
    // Hiding doesn't check whether the view is shown, so each call goes through, and to the MREC
    // view rather than the banner one.
    EXPECT_EQ(Calls("hideView:MRec:mrec-id"), 2);
    EXPECT_EQ(Calls("hideView:Banner:mrec-id"), 0);
    EXPECT_FALSE(standIn->View(MediationViewFormat::MRec, "mrec-id")->shown);
}

TEST_F(MaxNetworkManagerTest, AutoRefreshFlagStopsTheRefreshAndDestroyingReleasesTheRightView) {
    Start();
    manager->LoadBanner(MRec());
    // True stops the refresh and false lets it run, so callers must pass the flag in that sense.
    MRec().SetAutoRefresh(true);
    EXPECT_FALSE(standIn->View(MediationViewFormat::MRec, "mrec-id")->autoRefresh);
    MRec().SetAutoRefresh(false);
    EXPECT_TRUE(standIn->View(MediationViewFormat::MRec, "mrec-id")->autoRefresh);

    MRec().DestroyAd();
    // Destroying must clear the unit's own flag along with the network's view; otherwise the unit
    // would still claim to be ready without a view.
    EXPECT_FALSE(MRec().IsInitialized);
    EXPECT_FALSE(standIn->View(MediationViewFormat::MRec, "mrec-id")->exists);
    EXPECT_FALSE(MRec().IsReadyToShow());
}

// Two callbacks write the source name by different rules: a loaded ad always overwrites it, a
// payment only when it brings a name.
TEST_F(MaxNetworkManagerTest, SourceNamesFollowTheLoadedAndRevenueCallbacks) {
    Start();
    Configure([](auto& s) { s.networkName = ""; });
    LoadInter();
    EXPECT_EQ(Inter().AdSourceName.load(), "") << "a loaded callback writes even an empty name";

    Configure([](auto& s) { s.networkName = "NetA"; });
    // The unit still holds a ready ad, which would make the next load request pointless, so the ad
    // is expired first.
    standIn->ExpireAd("inter-id");
    manager->LoadInterstitial(Inter());
    sdk.world.StepSeconds(1.1f);
    ASSERT_EQ(Inter().AdSourceName.load(), "NetA");

    std::vector<Ovix::AdPaid> paid;
    Ovix::AdsManagerCallbacks::Interstitial.OnPaidEvent.Add([&](const Ovix::AdData&, const Ovix::AdPaid& p) { paid.push_back(p); });
    // The name is emptied after the load, so the payment is the first callback to carry the empty
    // one.
    Configure([](auto& s) {
        s.networkName = "";
        s.countryCode = "VN";
    });
    manager->ShowInterstitial("menu", "inter", 0, 0, nullptr);
    sdk.world.Step(3);
    EXPECT_EQ(Inter().AdSourceName.load(), "NetA") << "a payment without a name keeps the previous one";
    ASSERT_EQ(paid.size(), 1u);
    // The record combines the precision, the amount, the currency, the network and the country set
    // just above.
    EXPECT_EQ(paid[0], (Ovix::AdPaid{"exact", 0.0005, "USD", Ovix::AdNetwork::AppLovin, "VN"}));
}

TEST_F(MaxNetworkManagerTest, CallbacksForUnknownUnitsAreIgnored) {
    Start();
    int loads = 0;
    Ovix::AdsManagerCallbacks::Interstitial.OnLoadedEvent.Add([&](const Ovix::AdData&, float) { ++loads; });
    standIn->LoadAd(engine::outside::MediationAdFormat::Interstitial, "someone-else");
    sdk.world.StepSeconds(1.1f);
    EXPECT_EQ(loads, 0);
    EXPECT_FALSE(sdk.world.logs().Contains("someone-else"));
}

TEST_F(MaxNetworkManagerTest, AShownInterstitialEndsWhenTheOverlayCloses) {
    Start();
    LoadInter();
    std::vector<std::string> answers;
    manager->ShowInterstitial("menu", "inter", 0, 0, [&](AdShowStatus status) { answers.push_back(Name(status)); });
    sdk.world.Step(2);
    // The ad is open and the caller has no answer yet; the answer depends on the close, not on the
    // start of the show.
    ASSERT_TRUE(standIn->IsOverlayOpen());
    EXPECT_EQ(Inter().Status, AdStatus::Showing);
    standIn->CloseAd();
    sdk.world.Step(2);
    EXPECT_EQ(answers, std::vector<std::string>{"ShowOk"});
    EXPECT_EQ(Calls("show:Interstitial:inter-id"), 1);
}

TEST_F(MaxNetworkManagerTest, AnInterstitialThatExpiredInTheNetworkLoadsAgain) {
    Start();
    LoadInter();
    standIn->ExpireAd("inter-id");
    // Readiness asks the network and the unit's status doesn't follow it, so Loaded and not ready
    // can hold together.
    EXPECT_FALSE(Inter().IsReadyToShow());
    EXPECT_EQ(Inter().Status, AdStatus::Loaded);

    manager->LoadInterstitial(Inter());
    EXPECT_EQ(Inter().Status, AdStatus::Loading);
    sdk.world.StepSeconds(1.1f);
    EXPECT_TRUE(Inter().IsReadyToShow());
    // The reload must reach the network a second time instead of being refused because of the
    // Loaded status.
    EXPECT_EQ(Calls("load:Interstitial:inter-id"), 2);
}

TEST_F(MaxNetworkManagerTest, TheRewardMarkCountsEvenAfterTheClose) {
    Configure([](auto& s) {
        s.rewardTiming = engine::outside::MediationRewardTiming::AfterClose;
        s.rewardDelaySeconds = 0.2f;
    });
    Start();
    manager->LoadRewarded("reward");
    sdk.world.StepSeconds(1.1f);
    std::vector<std::string> answers;
    manager->ShowRewarded("shop", "reward", 0, [&](AdShowStatus status, bool earned) {
        answers.push_back(Name(status) + ":" + (earned ? "earned" : "none"));
    });
    sdk.world.Step(2);
    standIn->CloseAd();
    // One second covers the delayed mark and the answer, which must come once and as earned.
    sdk.world.StepSeconds(1.0f);
    EXPECT_EQ(answers, std::vector<std::string>{"ShowOk:earned"});
}

TEST_F(MaxNetworkManagerTest, AFillWithoutAKnownRequestReportsTheNetworksLatencyInSeconds) {
    Configure([](auto& s) { s.latencySeconds = 0.75f; });
    Start();
    std::vector<float> durations;
    Ovix::AdsManagerCallbacks::Banner.OnLoadedEvent.Add([&](const Ovix::AdData&, float duration) { durations.push_back(duration); });
    manager->LoadBanner(Banner("strip"));
    // Clearing the request time after the load has begun leaves the manager nothing to subtract
    // from, so it has to use the latency reported with the fill.
    Banner("strip").RequestTime = Ovix::kAdTimeNotSet;
    sdk.world.StepSeconds(1.0f);
    ASSERT_EQ(durations.size(), 1u);
    EXPECT_FLOAT_EQ(durations[0], 0.75f);
}

TEST_F(MaxNetworkManagerTest, TheDebuggerAndAdaptiveHeightComeFromTheNetwork) {
    Start();
    manager->OpenDebuggerMenu();
    EXPECT_EQ(Calls("debugger"), 1);
    // The height depends on the width here: -1 gives 50 and 800 gives 90.
    EXPECT_FLOAT_EQ(manager->GetAdaptiveBannerHeight(-1), 50.0f);
    EXPECT_FLOAT_EQ(manager->GetAdaptiveBannerHeight(800), 90.0f);
}

TEST_F(MaxNetworkManagerTest, ALateCallbackAfterTheManagerIsGoneFindsNothing) {
    Start();
    manager->LoadInterstitial(Inter());
    // The load is still in flight, so its answer arrives when the manager no longer exists. The
    // manager pointer must not be used after this.
    engine::Object::DestroyImmediate(manager->gameObject());
    sdk.world.StepSeconds(1.1f);
    EXPECT_FALSE(sdk.world.logs().Contains("'inter'")) << "no report reached the destroyed manager";
}

// The SDK's objects carry the three networks on the facade's object, and
// every unit of the shipped settings is one the stand-in serves.
TEST(MaxNetworkManagerShippedTest, TheShippedUnitsLoadFromTheStandIn) {
    engine::testing::World world;
    engine::outside::AnalyticsService::Use(std::make_shared<engine::outside::FakeAnalyticsService>());
    engine::outside::RemoteConfigService::Use(std::make_shared<engine::outside::FakeRemoteConfigService>());
    auto consent = std::make_shared<engine::outside::FakeConsentClient>();
    consent->ScriptCanRequestAds({true});
    engine::outside::ConsentClient::Use(consent);
    auto standIn = std::make_shared<MediationStandIn>();
    engine::outside::MediationNetwork::Use(standIn);

    const Ovix::SdkObjects sdk = Ovix::BuildSdkObjects();
    engine::GameObject* facade = sdk.adsManager->gameObject();
    EXPECT_EQ(sdk.maxNetworkManager->gameObject(), facade);
    EXPECT_EQ(sdk.admobNetworkManager->gameObject(), facade);
    EXPECT_EQ(sdk.ironSourceNetworkManager->gameObject(), facade);

    Ovix::MaxNetworkManager& manager = *sdk.maxNetworkManager;
    manager.Initialize(nullptr);
    world.Step();
    ASSERT_EQ(manager.IsInitialized(), true);
    // Each format has its own load call: rewarded units go by name, and MRECs share the call for
    // banners.
    for (const auto& unit : *manager.InterAdList()) manager.LoadInterstitial(*unit);
    for (const auto& unit : *manager.RewardAdList()) manager.LoadRewarded(unit->Config.Name);
    for (const auto& unit : *manager.OpenAdList()) manager.LoadOpenAd(*unit);
    for (const auto& unit : *manager.BannerAdList()) manager.LoadBanner(*unit);
    for (const auto& unit : *manager.MRecAdList()) manager.LoadBanner(*unit);
    // Lets all the loads that were started together finish.
    world.StepSeconds(1.5f);

    int units = 0;
    // Generic because the lists hold different unit types. The shared counter proves that units
    // were really checked, as empty lists would pass without a word.
    auto expectLoaded = [&](const auto& list) {
        for (const auto& unit : *list) {
            ++units;
            EXPECT_TRUE(unit->IsReadyToShow()) << unit->Config.Name;
            EXPECT_TRUE(unit->Config.AdUnitIdAndroid.starts_with("local-")) << unit->Config.Name;
        }
    };
    expectLoaded(manager.InterAdList());
    expectLoaded(manager.RewardAdList());
    expectLoaded(manager.OpenAdList());
    expectLoaded(manager.BannerAdList());
    expectLoaded(manager.MRecAdList());
    EXPECT_EQ(units, 6);
    // An MREC is ready as soon as its view exists, so readiness alone doesn't prove a fill; the
    // load status does.
    for (const auto& unit : *manager.MRecAdList()) EXPECT_EQ(unit->LoadStatus, AdStatus::Loaded) << unit->Config.Name;
}

// The whole round of a rewarded ad, with every callback on the stand-in's thread.
class MaxNetworkManagerConcurrency : public MaxNetworkManagerTest {};

TEST_F(MaxNetworkManagerConcurrency, AFullRoundOfCallbacksStaysOffTheMainThread) {
    Configure([](auto& s) {
        s.closesByItself = true;
        s.displaySeconds = 0.5f;
    });
    Start();
    manager->ShowBanner("menu", "banner");
    manager->LoadRewarded("reward");
    sdk.world.StepSeconds(1.1f);
    std::vector<std::string> answers;
    manager->ShowRewarded("shop", "reward", 0, [&](AdShowStatus status, bool earned) {
        answers.push_back(Name(status) + ":" + (earned ? "earned" : "none"));
    });
    // Covers the half second on screen, the close and the reward answer.
    sdk.world.StepSeconds(1.0f);
    EXPECT_EQ(answers, std::vector<std::string>{"ShowOk:earned"});
    // Without this check the loop below would pass even if no callback had ever come.
    ASSERT_FALSE(standIn->callbackThreads().empty());
    // No callback may run on the test's own thread, so what callbacks write to a unit has to bear
    // being read from another thread, as AdSourceName does with load().
    for (const auto& thread : standIn->callbackThreads()) EXPECT_NE(thread, std::this_thread::get_id());
}

} // namespace
} // namespace sdktest
