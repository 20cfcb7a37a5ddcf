/*
 * Drives AdsManager, the static front of the ad system, through start-up, show requests, size
 * queries and the full-screen mark. Requests enter through its static functions, reach a scripted
 * MAX manager held by FacadeWorld, and come back as callbacks, log lines and recorded requests
 * that the tests compare. Since network answers and ad closings are triggered by hand and time
 * moves only by stepping the world, timeouts are checked by looking just before and just after
 * them. One fixture instead puts a local mediation network behind the MAX manager the SDK builds
 * itself. Screen, reachability and banner height are shared static settings, set before the calls
 * that read them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/EnumRegistry.h"
#include "engine/outside/MediationStandIn.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "sdk/ads/AdsManagerCallbacks.h"
#include "sdk/core/DataSdkManager.h"
#include "sdk/services/AnalyticsManager.h"
#include "sdk/services/GoogleUmpManager.h"
#include "tests/sdk/ads/FacadeWorld.h"

namespace sdktest {
namespace {

using Ovix::AdShowStatus;
using Ovix::AdsManager;
using Ovix::AdUnitSize;
using Ovix::AdUnitPosition;

using RewardAnswer = std::pair<AdShowStatus, bool>;

// --- start-up ---

class FacadeStartupTest : public ::testing::Test {
protected:
    // The extra text is appended inside the settings, so it has to begin with a comma, as
    // FacadeConsentTest's does.
    explicit FacadeStartupTest(const std::string& extra = "")
        : f(kAllFormatsOnMax + R"(, "AD_AUTO_PRELOAD_ENABLE": true)" + extra) {}

    // Preloading is observed through its log line, so a second start would show as a count of two.
    int PreloadStarts() { return f.sdk.world.logs().CountContaining("ScriptedManager:PreloadBanner: Start preload"); }

    FacadeWorld f;
};

TEST_F(FacadeStartupTest, AnsweredNetworksWithoutRemoteConfigAreReadyAfterTheRemoteWait) {
    f.Build();
    int calls = 0;
    f.facade->Initialize([&] { ++calls; });
    f.max->Answer(true);
    // The network has answered at once, so what remains is a five-second wait for remote
    // configuration: still undecided at 4.8 s, ready by 5.2 s. The flag has three states: empty
    // while waiting, then true or false.
    f.world().StepSeconds(4.8f);
    EXPECT_FALSE(AdsManager::IsInitialized().has_value());
    EXPECT_EQ(calls, 0);
    f.world().StepSeconds(0.4f);
    EXPECT_EQ(AdsManager::IsInitialized(), true);
    EXPECT_EQ(calls, 1);
    // The middle value is the MAX manager's flag. It prints True here and nothing in the next
    // test, where MAX has not answered, which leaves two spaces in a row.
    EXPECT_TRUE(f.world().logs().Contains("AdsManager: Initialized - False True False"));
    f.world().StepSeconds(0.5f);
    EXPECT_EQ(PreloadStarts(), 1);

    // Once ready, a request runs its callback inside the call and starts no task.
    f.facade->Initialize([&] { ++calls; });
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(f.world().logs().CountContaining("AdsManager: Initializing"), 1);
    // Automatic preloading has already run, so the manual request must not start a second one.
    AdsManager::PreloadAdsManually();
    f.world().Step();
    EXPECT_EQ(PreloadStarts(), 1);
}

TEST_F(FacadeStartupTest, AnUnansweredNetworkEndsTheWaitNotReadyAndStillPreloads) {
    f.Build();
    int calls = 0;
    f.facade->Initialize([&] { ++calls; });
    // The wait for networks ends after 15 s, between 14.8 and 15.2. The remote wait is not added
    // on top, which would put the result near 20 s.
    f.world().StepSeconds(14.8f);
    EXPECT_FALSE(AdsManager::IsInitialized().has_value());
    f.world().StepSeconds(0.4f);
    EXPECT_EQ(AdsManager::IsInitialized(), false);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(f.world().logs().Contains("AdsManager: Initialized - False  False"));
    EXPECT_EQ(PreloadStarts(), 1);

    // A late answer does not change the published flag.
    f.max->Answer(true);
    f.world().Step();
    EXPECT_EQ(AdsManager::IsInitialized(), false);
}

class FacadeConsentTest : public FacadeStartupTest {
protected:
    FacadeConsentTest() : FacadeStartupTest(R"(, "SDK_AUTO_UMP": true)") {}
};

TEST_F(FacadeConsentTest, NoNetworkStartsBeforeConsentAndAllStartInTheFrameItIsGiven) {
    // Consent is refused before the SDK is built, so the very first check already finds ads not
    // allowed.
    f.sdk.consent->ScriptCanRequestAds({false});
    f.Build();
    int calls = 0;
    f.facade->Initialize([&] { ++calls; });
    // Missing consent does not hold the caller up: the 15 s limit passes, the flag becomes false
    // and the callback runs once, although no network was started.
    f.world().StepSeconds(15.3f);
    EXPECT_EQ(AdsManager::IsInitialized(), false);
    EXPECT_EQ(calls, 1) << "the splash moves on";
    EXPECT_EQ(f.max->starts, 0);
    EXPECT_EQ(PreloadStarts(), 0);
    EXPECT_FALSE(f.admob->IsInitialized().has_value());

    // Requests meanwhile answer as for a network that never started.
    std::optional<AdShowStatus> answer;
    // The status is SdkNotInit, and the load request is dropped without reaching the network's
    // request list.
    AdsManager::ShowInterstitialImmediately("p", "inter", [&](AdShowStatus s) { answer = s; });
    AdsManager::LoadInterstitial("inter");
    f.world().Step();
    EXPECT_EQ(answer, AdShowStatus::SdkNotInit);
    EXPECT_TRUE(f.max->requests.empty());

    // Consent is picked up within one frame even though the start-up wait is long over. AdMob's
    // flag going from empty to false shows that it was started too.
    Ovix::GoogleUmpManager::SetCanRequestAds(true);
    f.world().Step();
    EXPECT_EQ(f.max->starts, 1);
    EXPECT_EQ(f.admob->IsInitialized(), false);
    f.world().StepSeconds(0.5f);
    EXPECT_EQ(PreloadStarts(), 1);
    // Starting the networks late does not revise the published result, just as a late answer does
    // not.
    EXPECT_EQ(AdsManager::IsInitialized(), false);
}

// The SDK as built, with the mediation network's local stand-in behind the
// MAX manager: its start answers after `startSeconds`.
class FacadeStandInStartupTest : public ::testing::Test {
protected:
    // The network must be in place before Build runs in StartAnsweringAfter. Both members exist by
    // then, since they are constructed before this body runs.
    FacadeStandInStartupTest() {
        engine::outside::MediationNetwork::Use(standIn);
        sdk.consent->ScriptCanRequestAds({true});
    }
    // The settings are copied, changed and handed back before Initialize, so the delay already
    // holds when the network is started.
    void StartAnsweringAfter(float seconds) {
        auto settings = standIn->settings();
        settings.startSeconds = seconds;
        standIn->Configure(settings);
        sdk.Build().adsManager->Initialize(nullptr);
    }

    SdkWorld sdk{R"({"SDK_AUTO_INIT": false, "SDK_AUTO_ATT": false, "SDK_AUTO_UMP": false})"};
    std::shared_ptr<engine::outside::MediationStandIn> standIn = std::make_shared<engine::outside::MediationStandIn>();
};

TEST_F(FacadeStandInStartupTest, TheBuiltFacadeStartsTheMediationNetworkAndWaitsForRemoteConfig) {
    // The network answers at 0.5 s; remote configuration never does.
    StartAnsweringAfter(0.5f);
    // The remote wait begins when the network answers, not at the start: 0.5 + 5 = 5.5 s, which
    // lies between the checks at 5.4 and 5.8 s.
    sdk.world.StepSeconds(5.4f);
    EXPECT_EQ(standIn->startCount(), 1);
    EXPECT_FALSE(AdsManager::IsInitialized().has_value());
    sdk.world.StepSeconds(0.4f);
    EXPECT_EQ(AdsManager::IsInitialized(), true);
    EXPECT_TRUE(sdk.world.logs().Contains("AdsManager: Initialized - False True False"));
}

TEST_F(FacadeStandInStartupTest, AMediationNetworkThatNeverAnswersLeavesItsFlagEmpty) {
    // A thousand seconds is far beyond the 15 s limit, so the network is still silent when the
    // wait ends.
    StartAnsweringAfter(1000.0f);
    sdk.world.StepSeconds(15.3f);
    EXPECT_EQ(AdsManager::IsInitialized(), false);
    EXPECT_TRUE(sdk.world.logs().Contains("AdsManager: Initialized - False  False"));
}

// --- rewarded ads and the interstitial backup ---

class FacadeRewardedTest : public ::testing::Test {
protected:
    explicit FacadeRewardedTest(const std::string& settings = kAllFormatsOnMax) : f(settings) {}
    // The reachability source is global to the application, so it is taken back here or later
    // tests would run offline.
    ~FacadeRewardedTest() override { engine::Application::SetReachabilitySource(nullptr); }

    static void GoOffline() {
        engine::Application::SetReachabilitySource([] { return engine::NetworkReachability::NotReachable; });
    }

    // The answer of a rewarded request with the backup on, stepping until it
    // comes; the interstitial opens and closes as soon as it is shown.
    std::optional<RewardAnswer> AskRewarded() {
        std::optional<RewardAnswer> answer;
        AdsManager::ShowRewarded("shop", [&](AdShowStatus s, bool earned) { answer = {s, earned}; }, true);
        // Gives up after ten frames and returns an empty optional, which compares unequal to any
        // expected answer, so a missing callback fails the test instead of hanging it.
        for (int i = 0; i < 10 && !answer; ++i) {
            f.world().Step();
            Ovix::AbstractInterstitial* inter = f.max->GetInterstitialByName("inter");
            // The null check covers settings that give the manager no interstitial. Opening comes
            // before closing, as in a real show, and the closing is what lets the request finish.
            if (inter && inter->Status == Ovix::AdStatus::Showing) {
                f.max->OnInterstitialOpened(*inter);
                f.max->OnInterstitialClosed(*inter);
            }
        }
        return answer;
    }

    FacadeWorld f;
};

TEST_F(FacadeRewardedTest, AFailedRewardedAdIsReplacedByAnInterstitialThatCountsAsEarned) {
    f.BuildStarted();
    // The interstitial is filled while still online. Going offline afterwards makes the rewarded
    // request fail but leaves the loaded interstitial ready to show.
    f.LoadAndFill(*f.max->GetInterstitialByName("inter"));
    GoOffline();
    // ShowOk with true comes from the backup: the failed rewarded request is not reported to the
    // caller. This show also uses the interstitial up, so the second request finds none.
    EXPECT_EQ(AskRewarded(), RewardAnswer(AdShowStatus::ShowOk, true));
    // Without a ready interstitial the backup's own failure is answered.
    EXPECT_EQ(AskRewarded(), RewardAnswer(AdShowStatus::NoInternet, false));
}

TEST_F(FacadeRewardedTest, TheBackupIsLoggedAsAnInterstitialBesideTheFailedRewardedRequest) {
    // The dependency answer is scripted before the analytics manager is initialized, and three
    // frames let it finish, so that the events of the request below are sent.
    f.sdk.analytics->AnswerAutomatically(engine::outside::DependencyStatus::Available);
    f.BuildStarted();
    f.sdk.sdk.analyticsManager->Initialize(nullptr);
    f.world().Step(3);
    f.LoadAndFill(*f.max->GetInterstitialByName("inter"));
    GoOffline();
    ASSERT_EQ(AskRewarded(), RewardAnswer(AdShowStatus::ShowOk, true));

    // This is a snapshot of the names sent so far, so it has to be taken after the request has
    // been answered.
    const std::vector<std::string> names = f.sdk.SentNames();
    auto sent = [&](const std::string& name) { return std::find(names.begin(), names.end(), name) != names.end(); };
    EXPECT_TRUE(sent("ad_reward_show"));
    EXPECT_TRUE(sent("ad_reward_show_completed"));
    EXPECT_TRUE(sent("ad_inters_show"));
    EXPECT_TRUE(sent("ad_inters_show_success"));
    EXPECT_TRUE(sent("ad_inters_show_completed"));
    // The counters follow what was displayed, not what was asked for: the request was for a
    // reward, yet the interstitial and total counts are one and the reward count is zero.
    EXPECT_EQ(Ovix::DataSdkManager::UserData::AdInterstitial(), 1);
    EXPECT_EQ(Ovix::DataSdkManager::UserData::AdTotal(), 1);
    EXPECT_EQ(Ovix::DataSdkManager::UserData::AdReward(), 0);
}

TEST_F(FacadeRewardedTest, ARewardedAdClosedBeforeItsRewardGetsNoBackup) {
    f.BuildStarted();
    Ovix::AbstractRewarded& reward = *f.max->GetRewardedByName("reward");
    f.LoadAndFill(reward);
    // A backup is kept ready on purpose; without one, the absence of "show:inter" below would
    // prove nothing.
    f.LoadAndFill(*f.max->GetInterstitialByName("inter"));
    std::optional<RewardAnswer> answer;
    AdsManager::ShowRewarded("shop", [&](AdShowStatus s, bool earned) { answer = {s, earned}; }, true);
    f.world().Step();
    ASSERT_EQ(reward.Status, Ovix::AdStatus::Showing);
    // Closing without setting IsCanClaimReward means the player left early. The show itself
    // succeeded, so the answer is ShowOk with false and there is no failure to back up.
    f.max->OnRewardedClosed(reward);
    f.world().StepSeconds(1.0f);

    EXPECT_EQ(answer, RewardAnswer(AdShowStatus::ShowOk, false));
    EXPECT_EQ(std::count(f.max->requests.begin(), f.max->requests.end(), "show:inter"), 0);
    // The time keeps its initial value, because a show that earned nothing is not recorded.
    EXPECT_EQ(f.facade->LastRewardDisplayedTime(), -99999.0f);
}

TEST_F(FacadeRewardedTest, AnEarnedRewardIsTimed) {
    f.BuildStarted();
    Ovix::AbstractRewarded& reward = *f.max->GetRewardedByName("reward");
    f.LoadAndFill(reward);
    std::optional<RewardAnswer> answer;
    AdsManager::ShowRewarded("shop", [&](AdShowStatus s, bool earned) { answer = {s, earned}; }, false);
    f.world().Step();
    // The reward has to be marked before the close, which is when the unit's earned state decides
    // the answer.
    reward.IsCanClaimReward = true;
    f.max->OnRewardedClosed(reward);
    f.world().Step();
    // The clock is read one frame after the close, and the tolerance of 0.05 s allows for that
    // gap.
    const float closedAt = f.Now();
    ASSERT_EQ(answer, RewardAnswer(AdShowStatus::ShowOk, true));
    EXPECT_NEAR(f.facade->LastRewardDisplayedTime(), closedAt, 0.05f);
}

class FacadeRewardOnlyTest : public FacadeRewardedTest {
protected:
    // Names a network for rewarded ads alone, so a backup interstitial has nowhere to go.
    FacadeRewardOnlyTest() : FacadeRewardedTest(R"("REWARD_NETWORK": "AppLovin")") {}
};

TEST_F(FacadeRewardOnlyTest, ABackupWithoutAnInterstitialNetworkAnswersNoMediation) {
    f.BuildStarted();
    GoOffline();
    // The backup's status replaces the rewarded one: being offline would give NoInternet, as in
    // the earlier test, but the answer is NoMediation.
    EXPECT_EQ(AskRewarded(), RewardAnswer(AdShowStatus::NoMediation, false));
}

// --- formats without a network ---

class FacadeWithoutNetworksTest : public ::testing::Test {
protected:
    FacadeWithoutNetworksTest() : f("") {}
    FacadeWorld f;
};

TEST_F(FacadeWithoutNetworksTest, ShowRequestsAnswerInsideTheCallAndEverythingElseDoesNothing) {
    f.BuildStarted();
    int hubEvents = 0;
    Ovix::AdsManagerCallbacks::Rewarded.OnDisplayEvent.Add([&](const Ovix::AdData&) { ++hubEvents; });
    Ovix::AdsManagerCallbacks::Interstitial.OnDisplayEvent.Add([&](const Ovix::AdData&) { ++hubEvents; });

    std::vector<std::string> answers;
    auto record = [&](std::string what) {
        // The label is captured by value because the returned callback outlives the call to
        // record; the answers vector lives until the test ends and is captured by reference.
        return [&answers, what](AdShowStatus s) { answers.push_back(what + ":" + engine::Enum<AdShowStatus>::ToString(s)); };
    };
    AdsManager::ShowRewarded("p", [&](AdShowStatus s, bool earned) {
        answers.push_back("reward:" + engine::Enum<AdShowStatus>::ToString(s) + (earned ? ":earned" : ""));
    }, true);
    AdsManager::ShowOpenAd("p", "", record("open"));
    AdsManager::ShowInterstitial("p", record("inters"));
    AdsManager::ShowInterstitialImmediately("p", "", record("immediate"));
    // Compared before any frame is stepped, which proves the answers came inside the calls.
    // ShowInterstitial differs from the immediate variant: it reports its own requirements as not
    // met instead of the missing network.
    EXPECT_EQ(answers, (std::vector<std::string>{"reward:NoMediation", "open:NoMediation", "inters:NotPassRequire",
                                                 "immediate:NoMediation"}));

    AdsManager::ShowBanner("p", "banner");
    AdsManager::ShowMRec("p", "mrec");
    AdsManager::HideAllBannerMrec();
    AdsManager::DismissBannerMRecs();
    AdsManager::RestoreBannerMRecs();
    AdsManager::LoadInterstitial("inter");
    // Three frames give deferred work a chance to show itself, so the unchanged counts also rule
    // out late answers and events.
    f.world().Step(3);
    EXPECT_EQ(hubEvents, 0);
    EXPECT_EQ(answers.size(), 4u);
    EXPECT_TRUE(f.max->requests.empty());
    EXPECT_EQ(AdsManager::GetBannerByName(""), nullptr);
    EXPECT_EQ(AdsManager::GetMRecByName(""), nullptr);
    EXPECT_EQ(AdsManager::GetInterstitialByName(""), nullptr);
    EXPECT_EQ(AdsManager::GetRewardedByName(""), nullptr);
    EXPECT_EQ(AdsManager::GetOpenAdByName(""), nullptr);
    EXPECT_EQ(AdsManager::GetBannerSizeInPx(AdUnitSize::Banner), engine::Vector2(0.0f, 0.0f));
}

TEST_F(FacadeWithoutNetworksTest, TheAdBreakAndTheCollapsibleMRecStartOnlyWithTheirFormatsNetwork) {
    f.BuildStarted();
    Ovix::AdBreak& adBreak = *f.sdk.sdk.adWidgets.adBreak;
    Ovix::BannerCollapsiable& collapsible = *f.sdk.sdk.adWidgets.bannerCollapsible;
    AdsManager::AdBreakStart();
    AdsManager::BannerCollapsibleActive(0.0f);
    f.world().Step();
    // A null coroutine handle means the start request launched nothing.
    EXPECT_TRUE(adBreak._coMain->IsNull());
    EXPECT_TRUE(collapsible._coAdControl->IsNull());

    // The pause switch needs no network.
    AdsManager::AdBreakPause();
    EXPECT_TRUE(adBreak.IsPaused);
    AdsManager::AdBreakResume();
    EXPECT_FALSE(adBreak.IsPaused);
}

TEST(FacadeMissingTest, WithoutAFacadeOperationsDoNothingAndLookupsFindNone) {
    // The world is created but Build is not called, so no facade exists.
    SdkWorld sdk;
    int answers = 0;
    AdsManager::ShowRewarded("p", [&](AdShowStatus, bool) { ++answers; }, true);
    AdsManager::ShowOpenAd("p", "", [&](AdShowStatus) { ++answers; });
    AdsManager::ShowInterstitial("p", [&](AdShowStatus) { ++answers; });
    AdsManager::HideAllBannerMrec();
    AdsManager::AdBreakStart();
    AdsManager::PreloadAdsManually();
    sdk.world.Step();
    // Callers get no callback at all here, unlike the case of a facade without networks, where
    // each show request is answered with a status.
    EXPECT_EQ(answers, 0);
    EXPECT_EQ(AdsManager::GetRewardedByName(""), nullptr);
    EXPECT_FALSE(AdsManager::IsCanShowInterstitial("p"));
    EXPECT_FALSE(AdsManager::IsInitialized().has_value());
}

// --- banner sizes ---

class FacadeBannerSizeTest : public ::testing::Test {
protected:
    // The scripted height is static and would otherwise carry over into later tests.
    ~FacadeBannerSizeTest() override { ScriptedNetworkManager::adaptiveBannerHeight = 0.0f; }
    FacadeBannerSizeTest() {
        engine::Screen::SetResolution(1080, 1920);
        // 480 dpi is three times the 160 dpi baseline, so one density-independent unit is three
        // pixels.
        engine::Screen::SetDpi(480.0f);
        engine::Screen::SetSafeArea(engine::Rect(0.0f, 60.0f, 1080.0f, 1780.0f));  // bottom 60, top 80
        f.BuildStarted();
    }
    FacadeWorld f;
};

TEST_F(FacadeBannerSizeTest, SizesAreScreenPixelsAndOnlyMRecsMayBeTallerThanAStrip) {
    struct Case {
        AdUnitSize size;
        engine::Vector2 expected;
    };
    // A Banner of 320x50 units becomes 960x150 pixels, a Leaderboard of 728x90 becomes 2184x270
    // and an MREC of 300x250 becomes 900x750. Strips are limited to 15% of the screen height, 0.15
    // * 1920 = 288, which the MREC may exceed. None gives the full width at that limit.
    for (const Case& c : std::vector<Case>{{AdUnitSize::None, {1080.0f, 288.0f}},
                                           {AdUnitSize::Banner, {960.0f, 150.0f}},
                                           {AdUnitSize::Leaderboard, {2184.0f, 270.0f}},
                                           {AdUnitSize::MREC, {900.0f, 750.0f}}}) {
        SCOPED_TRACE(engine::Enum<AdUnitSize>::ToString(c.size));
        EXPECT_EQ(AdsManager::GetBannerSizeInPx(c.size), c.expected);
    }
}

TEST_F(FacadeBannerSizeTest, AnAdaptiveBannerTakesTheScreenWidthAndIsCapped) {
    // 50 units are 150 pixels and pass unchanged; 120 units would be 360 pixels and are cut to
    // 288.
    ScriptedNetworkManager::adaptiveBannerHeight = 50.0f;
    EXPECT_EQ(AdsManager::GetBannerSizeInPx(AdUnitSize::Adaptive), engine::Vector2(1080.0f, 150.0f));
    ScriptedNetworkManager::adaptiveBannerHeight = 120.0f;
    EXPECT_EQ(AdsManager::GetBannerSizeInPx(AdUnitSize::Adaptive), engine::Vector2(1080.0f, 288.0f));
    ScriptedNetworkManager::adaptiveBannerHeight = 0.0f;
}

TEST_F(FacadeBannerSizeTest, HeightsAddTheSafeAreaInsetOfTheBannersEdge) {
    struct Case {
        AdUnitPosition position;
        bool ignoreSafeArea;
        float expected;
    };
    // The banner itself is 150 pixels high. Top positions add the top inset of 80 for 230; the
    // others, Center and Custom included, add the bottom inset of 60 for 210. Ignoring the safe
    // area leaves 150.
    for (const Case& c : std::vector<Case>{{AdUnitPosition::Center, false, 210.0f},
                                           {AdUnitPosition::Bottom, false, 210.0f},
                                           {AdUnitPosition::Custom, false, 210.0f},
                                           {AdUnitPosition::Top, false, 230.0f},
                                           {AdUnitPosition::TopRight, false, 230.0f},
                                           {AdUnitPosition::Top, true, 150.0f}}) {
        SCOPED_TRACE(engine::Enum<AdUnitPosition>::ToString(c.position));
        EXPECT_EQ(AdsManager::GetBannerHeightInPx(AdUnitSize::Banner, c.position, c.ignoreSafeArea), c.expected);
    }
}

// --- the full-screen mark ---

TEST(FacadeFullAdMarkTest, AFailedRequestSetsTheMarkUntilHalfAScaledSecondAfterItsCompletion) {
    FacadeWorld f;
    f.BuildStarted();
    std::optional<float> answeredAt;
    // No ad was loaded, so the request fails, yet the mark is set just as for a shown ad.
    AdsManager::ShowInterstitialImmediately("p", "inter", [&](AdShowStatus) { answeredAt = f.Now(); });
    f.world().Step();
    ASSERT_TRUE(answeredAt);
    EXPECT_TRUE(f.facade->IsShowingFullAd());
    // The mark lasts 0.5 s after the answer: still set at 0.45 s, gone at 0.55 s.
    f.world().StepSeconds(0.45f);
    EXPECT_TRUE(f.facade->IsShowingFullAd());
    f.world().StepSeconds(0.1f);
    EXPECT_FALSE(f.facade->IsShowingFullAd());
}

TEST(FacadeFullAdMarkTest, TheMarkWaitsOnScaledTime) {
    FacadeWorld f;
    f.BuildStarted();
    AdsManager::ShowInterstitialImmediately("p", "inter", nullptr);
    f.world().Step();
    // With time stopped, two seconds of frames do not count towards the half second, so a paused
    // game keeps the mark. Once the scale is back to one, 0.6 s is enough to clear it.
    f.world().SetTimeScale(0.0f);
    f.world().StepSeconds(2.0f);
    EXPECT_TRUE(f.facade->IsShowingFullAd());
    f.world().SetTimeScale(1.0f);
    f.world().StepSeconds(0.6f);
    EXPECT_FALSE(f.facade->IsShowingFullAd());
}

} // namespace
} // namespace sdktest
