/*
 * Pins down how the AdMob and ironSource managers behave while they serve nothing. Both answer
 * initialisation with false, after which shows report a reason instead of an ad and lookups find
 * no units. The two differ in when they call back and in the banner height they return, and
 * callers may depend on either. The fixture builds both managers but leaves initialising them to
 * each test.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "sdk/ads/AdsManagerCallbacks.h"
#include "sdk/ads/networks/AdmobNetworkManager.h"
#include "sdk/ads/networks/IronSourceNetworkManager.h"
#include "tests/sdk/SdkTestSupport.h"

namespace sdktest {
namespace {

using Ovix::AdShowStatus;

class InactiveNetworksTest : public ::testing::Test {
protected:
    InactiveNetworksTest() : sdk(R"({"SDK_AUTO_INIT": false, "AD_DEBUG_LOG_ENABLE": true})") {
        sdk.Build();
        admob = engine::GameObject::Create("Admob")->AddComponent<Ovix::AdmobNetworkManager>();
        ironSource = engine::GameObject::Create("IronSource")->AddComponent<Ovix::IronSourceNetworkManager>();
    }
    SdkWorld sdk;
    Ovix::AdmobNetworkManager* admob = nullptr;
    Ovix::IronSourceNetworkManager* ironSource = nullptr;
};

TEST_F(InactiveNetworksTest, BothAnswerFalseAtOnceButCallBackDifferently) {
    int admobCalls = 0, ironSourceCalls = 0;
    // AdMob is given its listener through OnInitialized() and ironSource through the argument, and
    // both ways must be served even though the answer is no.
    admob->OnInitialized().Add([&] { ++admobCalls; });
    admob->Initialize(nullptr);
    ironSource->Initialize([&] { ++ironSourceCalls; });

    // The optional holds false rather than being empty, so the network counts as having answered.
    EXPECT_EQ(admob->IsInitialized(), std::optional<bool>(false));
    EXPECT_EQ(ironSource->IsInitialized(), std::optional<bool>(false));
    EXPECT_EQ(admobCalls, 0);
    EXPECT_EQ(ironSourceCalls, 1) << "inside the call";
    sdk.world.Step();
    // AdMob's listener runs one pass later than ironSource's, and the step must not call
    // ironSource's again.
    EXPECT_EQ(admobCalls, 1);
    EXPECT_EQ(ironSourceCalls, 1);
    EXPECT_FALSE(sdk.world.logs().Contains("Initializ")) << "inactive networks write no start lines";
}

TEST_F(InactiveNetworksTest, AsBannerNetworkEveryRequestFindsNoUnit) {
    admob->Initialize(nullptr);
    std::vector<AdShowStatus> answers;
    Ovix::AdsManagerCallbacks::Banner.OnDisplayCompletedEvent.Add([&](const Ovix::AdData&, AdShowStatus s) { answers.push_back(s); });
    admob->ShowBanner("home", "");
    admob->ShowMRec("home", "m");
    admob->LoadBanner("x");
    // The dismiss, restore and hide calls have nothing to work on; they must pass quietly and add
    // no answer to the list.
    admob->DismissBannerMRecs();
    admob->RestoreBannerMRecs();
    admob->DismissOpenBannerMRecs();
    admob->RestoreOpenBannerMRecs();
    admob->HideAllBanner();
    admob->HideAllMrec();

    // One answer each for ShowBanner and ShowMRec, delivered inside the calls, as no step has run
    // yet.
    EXPECT_EQ(answers, (std::vector<AdShowStatus>{AdShowStatus::AdUnitNotExists, AdShowStatus::AdUnitNotExists}));
    EXPECT_TRUE(sdk.world.logs().Contains(engine::LogLevel::Error, "AdmobManager:LoadBanner: No ad unit found with the name 'x'"));
    // The lists are absent, not empty, so code that walks them must test the optional first.
    EXPECT_FALSE(admob->BannerAdList().has_value());
    EXPECT_FALSE(admob->DismissBannerList().has_value());

    std::optional<AdShowStatus> inter;
    ironSource->Initialize(nullptr);
    ironSource->ShowInterstitial("p", "", 0, 0, [&](AdShowStatus s) { inter = s; });
    sdk.world.Step();
    // An initialisation answered with false leaves the network uninitialised for a show, and the
    // caller hears of it in the next pass.
    EXPECT_EQ(inter, AdShowStatus::SdkNotInit);
}

TEST_F(InactiveNetworksTest, AdaptiveBannerHeightIsFixedPerNetwork) {
    // Zero, a usual width and a very large one give the same height, so the argument has no
    // influence.
    for (int width : {0, 320, 2000}) {
        EXPECT_FLOAT_EQ(admob->GetAdaptiveBannerHeight(width), 0.1f) << width;
        EXPECT_FLOAT_EQ(ironSource->GetAdaptiveBannerHeight(width), 50.0f) << width;
    }
}

TEST(AdmobUnitsTest, NativeUnitConstructsButServesNothing) {
    Ovix::AdUnitConfig config;
    config.Type = Ovix::AdUnitType::Native;
    // The optional lets the construction run inside the check and keeps the unit alive for the
    // calls after it.
    std::optional<Ovix::AdmobNativeAd> native;
    EXPECT_NO_THROW(native.emplace(config));
    // The unit can be created from settings, but using it throws, so it must not be handled like
    // the other units.
    EXPECT_THROW(native->IsReadyToShow(), std::logic_error);
    EXPECT_THROW(native->Reset(), std::logic_error);
}

} // namespace
} // namespace sdktest
