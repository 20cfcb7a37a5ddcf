/*
 * Drives the static AdsManager calls in simulated SDK worlds and checks when an interstitial may
 * show, which splash ad is picked and what happens when the player comes back to the app. Remote
 * settings go in as JSON text before BuildStarted, so they are in place when the facade starts.
 * The tests then move the clock by hand and read the outcome from return values, hub callbacks,
 * logs and the scripted network's request list. Some answers come inside the call and others on a
 * later step, so where a test steps, and where it does not, is part of what it checks.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "engine/scenes/Prefabs.h"
#include "engine/text/Format.h"
#include "sdk/ads/AdsManagerCallbacks.h"
#include "sdk/core/DataSdkManager.h"
#include "sdk/widgets/InternetChecker.h"
#include "sdk/widgets/InternetCheckerObject.h"
#include "sdk/widgets/SplashLoadingLite.h"
#include "tests/sdk/ads/FacadeWorld.h"

namespace sdktest {
namespace {

using Ovix::AdShowStatus;
using Ovix::AdsManager;
using Ovix::AdUnitType;

// One remote setting, held as three texts. Numbers and booleans are text too, and the type says
// how to read them, as in ad_inters_step, Long, 3.
struct RemoteValue {
    std::string key;
    std::string type;
    std::string value;
};

// Values are pasted in without escaping, so a quote or backslash in one would break the JSON. An
// empty vector gives an empty remoteDefaults list.
std::string RemoteDefaults(const std::vector<RemoteValue>& values) {
    std::string json = R"({"remoteDefaults": [)";
    for (size_t i = 0; i < values.size(); ++i) {
        // The separator goes before each entry except the first, so the list never ends in a
        // comma.
        json += (i ? ", " : "") + std::string(R"({"key": ")") + values[i].key + R"(", "type": ")" + values[i].type +
                R"(", "value": ")" + values[i].value + R"("})";
    }
    return json + "]}";
}

Ovix::AdData DataOf(AdUnitType type) { return {"p", std::string("id"), type, std::string("src")}; }

// The hub reports an earned reward and a displayed interstitial as the ad core would.
void ReportEarnedReward() {
    Ovix::AdsManagerCallbacks::Rewarded.OnDisplayCompletedEvent.Invoke(DataOf(AdUnitType::Reward), AdShowStatus::ShowOk, true);
}
void ReportDisplayedInterstitial() {
    Ovix::AdsManagerCallbacks::Interstitial.OnDisplayedEvent.Invoke(DataOf(AdUnitType::Interstitial));
}

// --- interstitial eligibility ---

TEST(AdsEligibilityTest, WithDefaultsEveryPlacementIsEligible) {
    FacadeWorld f;
    f.BuildStarted();
    for (const char* placement : {"win", "lose", "back_home", "ad_break"}) {
        // The result converts to bool for the verdict, while checkList names the rules that
        // failed. Both are checked, because an eligible placement must also leave the list empty.
        const Ovix::InterstitialEligibility result = AdsManager::IsCanShowInterstitial(placement);
        EXPECT_TRUE(result) << placement;
        EXPECT_EQ(result.checkList, "") << placement;
    }
}

TEST(AdsEligibilityTest, WithoutAnInterstitialNetworkOnlyTheNetworkIsNamed) {
    // The placement is switched off as well, so two reasons to refuse exist. Only the missing
    // network may be named, which shows that this test ends the evaluation before the other rules
    // run.
    FacadeWorld f(R"("BANNER_NETWORK": "AppLovin")", RemoteDefaults({{"ad_inter_active_win", "Boolean", "false"}}));
    f.BuildStarted();
    const Ovix::InterstitialEligibility result = AdsManager::IsCanShowInterstitial("win");
    EXPECT_FALSE(result);
    EXPECT_EQ(result.checkList, "[NoMediation]");
}

TEST(AdsEligibilityTest, ASwitchedOffPlacementIsRefusedInsideTheCall) {
    FacadeWorld f(kAllFormatsOnMax, RemoteDefaults({{"ad_inter_active_win", "Boolean", "false"}}));
    f.BuildStarted();
    // Each failed rule adds its text with a trailing space, so the space belongs to the expected
    // string. The switch is per placement, and "lose" stays eligible.
    EXPECT_EQ(AdsManager::IsCanShowInterstitial("win").checkList, "[Active: False] ");
    EXPECT_TRUE(AdsManager::IsCanShowInterstitial("lose"));

    int hubEvents = 0;
    Ovix::AdsManagerCallbacks::Interstitial.OnDisplayEvent.Add([&](const Ovix::AdData&) { ++hubEvents; });
    std::optional<AdShowStatus> answer;
    AdsManager::ShowInterstitial("win", [&](AdShowStatus s) { answer = s; });
    // No step has run since the request, so the refusal must have been delivered inside the call.
    EXPECT_EQ(answer, AdShowStatus::NotPassRequire);
    EXPECT_TRUE(f.world().logs().Contains(
        "AdsManager:ShowInterstitial: Not eligible to show interstitial: [Active: False] "));
    // A step gives deferred work its chance to run. Without it, the two checks below could pass
    // only because nothing had happened yet.
    f.world().Step();
    EXPECT_EQ(hubEvents, 0);
    EXPECT_TRUE(f.max->requests.empty());
}

TEST(AdsEligibilityTest, AnEarnedRewardHoldsBackEveryPlacementForItsGap) {
    FacadeWorld f(kAllFormatsOnMax, RemoteDefaults({{"ad_inters_time_reduce_reward", "Long", "60"}}));
    f.BuildStarted();
    ReportEarnedReward();
    // Half of the 60 s gap has passed, so the rule still refuses and reports about 30 s elapsed.
    f.world().StepSeconds(30.0f);
    for (const char* placement : {"win", "back_home"}) {
        const Ovix::InterstitialEligibility result = AdsManager::IsCanShowInterstitial(placement);
        EXPECT_FALSE(result);
        // rfind with position 0 is a starts-with test. The elapsed time is a float and may carry
        // further digits, so only the leading 30 is compared.
        EXPECT_EQ(result.checkList.rfind("[Reward: 30", 0), 0u) << result.checkList;
        EXPECT_EQ(result.checkList.back(), ' ');
    }
    // 30 + 30.1 = 60.1 s since the reward, just past the gap of 60.
    f.world().StepSeconds(30.1f);
    EXPECT_TRUE(AdsManager::IsCanShowInterstitial("win"));
}

TEST(AdsEligibilityTest, EveryFailedRuleIsNamedInItsOrder) {
    FacadeWorld f(kAllFormatsOnMax, RemoteDefaults({{"ad_inter_active_win", "Boolean", "false"},
                                                    {"ad_inters_step", "Long", "3"},
                                                    {"ad_inters_time_interval", "Long", "60"},
                                                    {"ad_inters_time_reduce_reward", "Long", "60"},
                                                    {"ad_inters_time_play_to_show", "Long", "1000"}}));
    f.BuildStarted();
    ReportEarnedReward();
    // The two reports are a second apart so that their ages differ: about 3 s for the reward and 2
    // s for the interstitial at the check. Swapped values would then show up in the text.
    f.world().StepSeconds(1.0f);
    ReportDisplayedInterstitial();
    f.world().StepSeconds(2.0f);

    // Read once, with no step before the eligibility call, so both sides compute their ages from
    // the same clock value and format to identical text. The play time is this value itself,
    // counted from startup.
    const float now = engine::Time::realtimeSinceStartup();
    const std::string expected = engine::Format("[Active: False] [Reward: {0}] [Interval: {1}] [TimePlay: {2}] [Step: 0] ",
                                                now - f.facade->LastRewardDisplayedTime(),
                                                now - f.facade->LastIntersDisplayedTime(), now);
    EXPECT_EQ(AdsManager::IsCanShowInterstitial("win").checkList, expected);
}

// Each case runs in its own world and checks both sides of its limit: at 119 s and 120.1 s for a
// first open, at 59 s and 60.1 s for a later one.
TEST(AdsEligibilityTest, TheFirstOpenWaitsForTheLongerPlayTime) {
    struct Case {
        const char* name;
        bool isFirstOpen;
        float limit;
    };
    for (const Case& c : std::vector<Case>{{"first open", true, 120.0f}, {"later open", false, 60.0f}}) {
        SCOPED_TRACE(c.name);
        FacadeWorld f(kAllFormatsOnMax, RemoteDefaults({{"ad_inters_time_play_to_show", "Long", "60"},
                                                        {"ad_inters_time_first_open_to_show", "Long", "120"}}));
        // A stored user id is what makes the start count as a later open. It must be written
        // before BuildStarted, which settles IsFirstOpen.
        if (!c.isFirstOpen) engine::Prefs::SetString("ov_user_id", "returning");
        f.BuildStarted();
        ASSERT_EQ(Ovix::DataSdkManager::IsFirstOpen(), c.isFirstOpen);
        f.world().StepSeconds(c.limit - 1.0f);
        EXPECT_EQ(AdsManager::IsCanShowInterstitial("win").checkList.rfind("[TimePlay: ", 0), 0u);
        f.world().StepSeconds(1.1f);
        EXPECT_TRUE(AdsManager::IsCanShowInterstitial("win"));
    }
}

TEST(AdsEligibilityTest, TheStepCounterMustReachItsTargetAndStartsAgainAfterARequest) {
    FacadeWorld f(kAllFormatsOnMax, RemoteDefaults({{"ad_inters_step", "Long", "3"}}));
    f.BuildStarted();
    // Two steps against a target of 3, so the rule refuses and reports the current count.
    AdsManager::IncreaseStepInterstitial(2);
    EXPECT_EQ(AdsManager::IsCanShowInterstitial("win").checkList, "[Step: 2] ");
    std::optional<AdShowStatus> answer;
    AdsManager::ShowInterstitial("win", [&](AdShowStatus s) { answer = s; });
    EXPECT_EQ(answer, AdShowStatus::NotPassRequire);
    EXPECT_EQ(Ovix::DataSdkManager::UserData::StepInterstitial(), 2) << "a refused request keeps the counter";

    // 2 + 1 = 3 meets the target exactly, which is enough.
    AdsManager::IncreaseStepInterstitial(1);
    EXPECT_TRUE(AdsManager::IsCanShowInterstitial("win"));
    answer.reset();
    AdsManager::ShowInterstitial("win", [&](AdShowStatus s) { answer = s; });
    EXPECT_FALSE(answer) << "the network answers later";
    // The counter is cleared when the request is accepted, not when an ad is displayed. Here it is
    // 0 already, though the answer one step later is AdNotAvailable.
    EXPECT_EQ(Ovix::DataSdkManager::UserData::StepInterstitial(), 0);
    f.world().Step();
    EXPECT_EQ(answer, AdShowStatus::AdNotAvailable);
}

TEST(AdsEligibilityTest, AReadyUnitCallsTheStartCallbackAtOnceAndShowsAfterTheRealTimeDelay) {
    FacadeWorld f;
    f.BuildStarted();
    int starts = 0;
    const Ovix::InterstitialRequest request{
        .placement = "win", .onAdStartCallShow = [&] { ++starts; }, .delayAfterStartCallShow = 1.0f};

    AdsManager::ShowInterstitial(request);
    // The start callback belongs to a show that is about to happen, so a request that finds no
    // ready unit must not fire it.
    EXPECT_EQ(starts, 0) << "a unit that is not ready and no wait";

    f.LoadAndFill(*f.max->GetInterstitialByName("inter"));
    // With game time frozen, a delay counted in scaled time would never end. The show can arrive
    // only if the delay runs on real time.
    f.world().SetTimeScale(0.0f);
    AdsManager::ShowInterstitial(request);
    EXPECT_EQ(starts, 1);
    const float askedAt = f.Now();
    std::optional<float> shownAt;
    // Polls step by step to catch the moment of the show request. The 2 s cap ends the loop if it
    // never comes, and the assertion after it then fails.
    while (!shownAt && f.Now() - askedAt < 2.0f) {
        f.world().Step();
        if (!f.max->requests.empty() && f.max->requests.back() == "show:inter") shownAt = f.Now();
    }
    ASSERT_TRUE(shownAt);
    EXPECT_NEAR(*shownAt - askedAt, 1.0f, 0.05f);
}

// --- the splash-ad choice ---

TEST(AdsSplashChoiceTest, TheChoiceFollowsTheSessionTheTypeAndTheFormatSwitches) {
    // One row for each path through the choice. Refused rows expect OpenAd and an empty name, so
    // adType means something only when isShow is true.
    struct Case {
        const char* name;
        std::vector<RemoteValue> remote;
        int sessionCount;
        bool isShow;
        AdUnitType adType;
        std::string adName;
    };
    const std::vector<Case> cases{
        {"open ad by default", {}, 1, true, AdUnitType::OpenAd, "splash_open"},
        {"too early a session", {{"ad_splash_show_from_session", "Long", "2"}}, 1, false, AdUnitType::OpenAd, ""},
        {"from that session", {{"ad_splash_show_from_session", "Long", "2"}}, 2, true, AdUnitType::OpenAd, "splash_open"},
        {"interstitial", {{"ad_splash_type", "Long", "1"}}, 1, true, AdUnitType::Interstitial, "splash_inter"},
        {"interstitials off, no open-ad fallback",
         {{"ad_splash_type", "Long", "1"}, {"ad_inters_active", "Boolean", "false"}}, 1, false, AdUnitType::OpenAd, ""},
        {"open ads off", {{"ad_openad_active", "Boolean", "false"}}, 1, false, AdUnitType::OpenAd, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // kAllFormatsOnMax is a run of JSON members without braces, so further members are
        // appended with a leading comma.
        FacadeWorld f(kAllFormatsOnMax + R"(, "SPLASH_OPENAD_NAME": "splash_open", "SPLASH_INTERS_NAME": "splash_inter")",
                      RemoteDefaults(c.remote));
        f.BuildStarted();
        // Set right before the choice, so that the choice sees the row's session number whatever
        // the start left there.
        Ovix::DataSdkManager::UserData::SetSessionCount(c.sessionCount);
        const Ovix::SplashAdChoice choice = AdsManager::IsShowSplashAd();
        EXPECT_EQ(choice.isShow, c.isShow);
        EXPECT_EQ(choice.adType, c.adType);
        EXPECT_EQ(choice.adName, c.adName);
    }
}

// --- return to the app ---

engine::GameObject* BuildNoInternetPopup() {
    // Holds just the component that the internet checker's popup needs, with no visuals.
    engine::GameObject* root = engine::GameObject::Create("NoInternetPopup");
    root->AddComponent<Ovix::InternetCheckerObject>();
    return root;
}
// The path must match NETWORK_CHECK_NOTIFY_TEMPLATE in the fixture below, which refers to the
// prefab by this text.
ENGINE_PREFAB("OvixTest/NoInternetPopup", BuildNoInternetPopup);

// The overlay is the bare one the settings reader's tests register.
class ReturnToAppTest : public ::testing::Test {
protected:
    // Opens every gate for a return ad, so that a test can close one and see its effect. Derived
    // fixtures change only the remote settings or leave out the overlay template.
    explicit ReturnToAppTest(const std::vector<RemoteValue>& remote = {}, bool withOverlay = true)
        : f(kAllFormatsOnMax +
                (withOverlay ? R"(, "SPLASH_LOADING_LITE_TEMPLATE": "OvixTest/LiteOverlay")" : std::string()) +
                R"(, "NETWORK_CHECK_ENABLE": true, "NETWORK_CHECK_SERVER_ENABLE": false,)"
                R"( "NETWORK_CHECK_NOTIFY_TEMPLATE": "OvixTest/NoInternetPopup")",
            RemoteDefaults(remote)) {
        f.BuildStarted();
        Ovix::DataSdkManager::PreloadTemplateResources();
        Ovix::InternetChecker::StartCheck(0.0f);
        AdsManager::SetIsCanShowBackOpenAd(true);
        f.max->Initialize(nullptr);
        f.max->LoadBanner("banner");
        Ovix::AbstractBanner* banner = f.max->GetBannerByName("banner");
        // The network must hold the ad before the load is reported, as the unit's readiness
        // depends on it. The cast is valid because the scripted network's banners are
        // ScriptedBanner objects.
        static_cast<ScriptedBanner*>(banner)->networkHoldsAd = true;
        f.max->OnBannerLoaded(*banner, 10);
        f.world().Step();
        // The banner is filled before it is shown, so this call finds it ready and leaves one show
        // request in the log. The return ad then has a visible banner to put aside.
        AdsManager::ShowBanner("home", "banner");
        f.world().Step();
    }

    bool IsChecking() const { return Ovix::InternetChecker::Instance()->IsChecking(); }
    Ovix::SplashLoadingLite* Overlay() const { return Ovix::DataSdkManager::IaaSettings::LiteSplashLoading(); }
    // Counts exact matches over the whole log since setup, so tests compare running totals. The
    // banner starts at 1 and reaches 2 when it is restored.
    int Count(const std::string& request) const {
        return static_cast<int>(std::count(f.max->requests.begin(), f.max->requests.end(), request));
    }

    // The application goes to the background for `seconds` and comes back.
    void ReturnAfter(float seconds) {
        f.world().RaisePause(true);
        f.world().StepSeconds(seconds);
        // No step follows the resume, so a test that checks right away sees what the resume did
        // inside this call.
        f.world().RaisePause(false);
    }

    FacadeWorld f;
};

TEST_F(ReturnToAppTest, WithEveryGateOpenTheOverlayCoversTheLoadAndTheEndStepsRestoreEverything) {
    std::vector<std::string> placements;
    Ovix::AdsManagerCallbacks::OpenAd.OnDisplayEvent.Add([&](const Ovix::AdData& data) { placements.push_back(data.Placement); });
    ASSERT_TRUE(IsChecking());
    ASSERT_EQ(Count("show:banner"), 1);

    ReturnAfter(1.0f);
    EXPECT_TRUE(f.facade->IsReturnOpenAdShowing());
    EXPECT_FALSE(IsChecking());
    // An optional list: its presence and its single entry together show that the visible banner
    // was put aside for the ad.
    ASSERT_TRUE(f.max->DismissOpenBannerList().has_value());
    EXPECT_EQ(f.max->DismissOpenBannerList()->size(), 1u);
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_TRUE(Overlay()->IsShowing());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(Count("load:open"), 1);

    // The ad loads, is shown, and its close is never reported.
    Ovix::AbstractOpenAd& open = *f.max->GetOpenAdByName("open");
    // Filling comes first, since the loaded report lets the waiting return flow show the unit.
    Fill(open);
    f.max->OnOpenAdLoaded(open, 10);
    const float loadedAt = f.Now();
    while (placements.empty() && f.Now() - loadedAt < 1.0f) f.world().Step();
    EXPECT_LT(f.Now() - loadedAt, 0.1f);
    EXPECT_EQ(placements, std::vector<std::string>{"return_game"});
    EXPECT_EQ(Count("show:open"), 1);
    // With no close report, a time limit of about 3 s has to end the flow. Time scale is still 0
    // here, so that limit cannot depend on scaled time.
    const float shownAt = f.Now();
    while (f.facade->IsReturnOpenAdShowing() && f.Now() - shownAt < 5.0f) f.world().Step();
    EXPECT_NEAR(f.Now() - shownAt, 3.0f, 0.1f);

    EXPECT_FALSE(Overlay()->IsShowing());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(Count("show:banner"), 2);
    EXPECT_TRUE(IsChecking());
}

TEST_F(ReturnToAppTest, AShowThatFailsAtOnceEndsTheWaitAtTheNextStep) {
    Ovix::AbstractOpenAd& open = *f.max->GetOpenAdByName("open");
    // The ad is gone by the time the show request runs.
    std::optional<float> failedAt;
    // The display event fires before the unit is asked to show, which gives this handler the
    // moment to take the ad away. The show then fails without a show request in the log.
    Ovix::AdsManagerCallbacks::OpenAd.OnDisplayEvent.Add([&](const Ovix::AdData&) {
        static_cast<ScriptedUnit<Ovix::AbstractOpenAd>&>(open).networkHoldsAd = false;
        failedAt = f.Now();
    });
    ReturnAfter(1.0f);
    Fill(open);
    f.max->OnOpenAdLoaded(open, 10);
    while (f.facade->IsReturnOpenAdShowing() && f.Now() < 30.0f) f.world().Step();
    ASSERT_TRUE(failedAt);
    // The bound is far below the 3 s that an unreported close would take, so the failure itself
    // must have ended the wait.
    EXPECT_LE(f.Now() - *failedAt, 0.07f);
    EXPECT_EQ(Count("show:open"), 0);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(ReturnToAppTest, AUnitThatNeverLoadsEndsAfterTheLoadBudget) {
    ReturnAfter(1.0f);
    const float returnedAt = f.Now();
    while (f.facade->IsReturnOpenAdShowing() && f.Now() - returnedAt < 15.0f) f.world().Step();
    // The load was requested but is never answered, so the flow gives up after about 10 s and
    // still restores the game. The 15 s cap above only keeps a failing run finite.
    EXPECT_NEAR(f.Now() - returnedAt, 10.0f, 0.15f);
    EXPECT_EQ(Count("show:open"), 0);
    EXPECT_FALSE(Overlay()->IsShowing());
    EXPECT_TRUE(IsChecking());
}

TEST_F(ReturnToAppTest, NoAdWhileTheSplashRunsOrRightAfterAFullScreenAd) {
    AdsManager::SetIsCanShowBackOpenAd(false);
    ReturnAfter(1.0f);
    EXPECT_FALSE(f.facade->IsReturnOpenAdShowing());

    AdsManager::SetIsCanShowBackOpenAd(true);
    // No interstitial was filled, so this request can only fail, yet it still marks a full-screen
    // ad as showing.
    AdsManager::ShowInterstitialImmediately("p", "inter", nullptr);
    f.world().Step();  // fails at once; its mark holds for half a scaled second
    // 0.2 s is within the half second for which the mark holds, so the return still finds it.
    ReturnAfter(0.2f);
    EXPECT_FALSE(f.facade->IsReturnOpenAdShowing());
    EXPECT_FALSE(f.facade->IsShowingFullAd()) << "the return clears the mark after its test";
    // The log covers both returns, so neither of them got as far as loading.
    EXPECT_EQ(Count("load:open"), 0);
    EXPECT_TRUE(IsChecking());
}

// Same setup with a 30 s interval, which blocks returns that come too early.
class ReturnToAppIntervalTest : public ReturnToAppTest {
protected:
    ReturnToAppIntervalTest() : ReturnToAppTest({{"ad_openad_time_interval_show", "Double", "30"}}) {}
};

TEST_F(ReturnToAppIntervalTest, AShortStayInTheBackgroundStartsNoAd) {
    ReturnAfter(5.0f);
    EXPECT_FALSE(f.facade->IsReturnOpenAdShowing());
    EXPECT_TRUE(f.world().logs().Contains("Game Pause"));
    EXPECT_TRUE(f.world().logs().Contains("Game Resume"));
    // 31 s exceeds the interval by itself, so the result does not depend on whether the earlier 5
    // s count.
    ReturnAfter(31.0f);
    EXPECT_TRUE(f.facade->IsReturnOpenAdShowing());
}

// Leaves the overlay template out of the settings, with all other gates open.
class ReturnToAppWithoutOverlayTest : public ReturnToAppTest {
protected:
    ReturnToAppWithoutOverlayTest() : ReturnToAppTest({}, false) {}
};

TEST_F(ReturnToAppWithoutOverlayTest, NoOverlayMeansNoAd) {
    ReturnAfter(1.0f);
    EXPECT_FALSE(f.facade->IsReturnOpenAdShowing());
    // The missing overlay stops the flow before it loads or freezes anything, so there is nothing
    // to undo.
    EXPECT_EQ(Count("load:open"), 0);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

} // namespace
} // namespace sdktest
