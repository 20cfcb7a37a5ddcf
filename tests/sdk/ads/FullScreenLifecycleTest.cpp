/*
 * Checks how a network manager carries full-screen units through loading, showing, failing,
 * retrying and expiring. A scripted network records each request it receives, and the tests play
 * its answers by calling the manager's On... methods themselves. Start() must run before a unit is
 * fetched, and the world must then be stepped, because many answers are delivered in a later pass
 * rather than inside the call. Simulated time lets waits of minutes be tested at once, with some
 * waits following scaled time and others real time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EnumRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "sdk/ads/AdsManagerCallbacks.h"
#include "tests/sdk/SdkTestSupport.h"
#include "tests/sdk/ads/ScriptedNetwork.h"

namespace sdktest {
namespace {

using Ovix::AdShowStatus;
using Ovix::AdStatus;
using Ovix::AdUnitType;

std::string Name(AdShowStatus status) { return engine::Enum<AdShowStatus>::ToString(status); }

class FullScreenLifecycleTest : public ::testing::Test {
protected:
    // The remote defaults are a parameter so that a derived fixture can switch a format off before
    // the SDK is built.
    explicit FullScreenLifecycleTest(const std::string& remoteDefaults = R"({"remoteDefaults": []})")
        : sdk(R"({"SDK_AUTO_INIT": false, "AD_DEBUG_LOG_ENABLE": true})", remoteDefaults) {
        // The static list is filled here and read when Start() adds the manager, so a test can
        // still replace it in between.
        ScriptedNetworkManager::active = true;
        ScriptedNetworkManager::units = {Unit("inter", AdUnitType::Interstitial), Unit("inter2", AdUnitType::Interstitial),
                                         Unit("reward", AdUnitType::Reward), Unit("open", AdUnitType::OpenAd)};
    }
    // The reachability source is global to the engine; without this reset an offline test would
    // leave the following ones offline.
    ~FullScreenLifecycleTest() override { engine::Application::SetReachabilitySource(nullptr); }

    // With false the manager exists but was never initialised. Call it once per test, since it
    // builds the SDK's objects.
    ScriptedNetworkManager& Start(bool initialised = true) {
        sdk.Build();
        manager = engine::GameObject::Create("Network")->AddComponent<ScriptedNetworkManager>();
        if (initialised) {
            manager->Initialize(nullptr);
            manager->Answer(true);
        }
        return *manager;
    }
    // Dereferences both the manager and the lookup result, so Start() must have run and the unit
    // must be listed.
    Ovix::AbstractInterstitial& Inter() { return *manager->GetInterstitialByName("inter"); }
    Ovix::AbstractRewarded& Reward() { return *manager->GetRewardedByName("reward"); }
    float Now() const { return engine::Time::realtimeSinceStartup(); }
    // The unit is filled before the callback reports it, and the step then lets deferred events
    // run before the caller goes on.
    void LoadAndFill(Ovix::AbstractInterstitial& ad) {
        manager->LoadInterstitial(ad);
        Fill(ad);
        manager->OnInterstitialLoaded(ad, 100);
        sdk.world.Step();
    }

    SdkWorld sdk;
    ScriptedNetworkManager* manager = nullptr;
};

TEST_F(FullScreenLifecycleTest, ShowBeforeInitialisationEndsInTheNextPassWithTheEarlyRecord) {
    Start(false);
    std::vector<std::string> order;
    std::optional<Ovix::AdData> displayed;
    auto& events = Ovix::AdsManagerCallbacks::Interstitial;
    // The record is copied, because it arrives as a reference that is only known to hold during
    // the event.
    events.OnDisplayEvent.Add([&](const Ovix::AdData& data) {
        displayed = data;
        order.push_back("display");
    });
    events.OnDisplayCompletedEvent.Add([&](const Ovix::AdData&, AdShowStatus status) { order.push_back("completed:" + Name(status)); });

    manager->ShowInterstitial("menu", "inter", 0, 0, [&](AdShowStatus status) { order.push_back("callback:" + Name(status)); });
    EXPECT_TRUE(order.empty()) << "nothing inside the call";
    sdk.world.Step();

    // The caller's callback sits between the two events: display is announced first and completion
    // last, even though nothing was shown.
    EXPECT_EQ(order, (std::vector<std::string>{"display", "callback:SdkNotInit", "completed:SdkNotInit"}));
    ASSERT_TRUE(displayed);
    EXPECT_EQ(displayed->Placement, "menu");
    EXPECT_EQ(displayed->AdType, AdUnitType::Interstitial);
    // The early record has the placement and the type but no unit id or source, although "inter"
    // is in the list. Handlers must expect empty optionals here.
    EXPECT_FALSE(displayed->AdUnitId.has_value());
    EXPECT_FALSE(displayed->AdSourceName.has_value());
}

TEST_F(FullScreenLifecycleTest, ShowingUnitRefusesLoadsAndSecondShows) {
    Start();
    LoadAndFill(Inter());
    std::vector<std::string> answers;
    // This callback stays unanswered until the close, so the refusal of the second show lands in
    // the list first.
    manager->ShowInterstitial("first", "inter", 0, 0, [&](AdShowStatus s) { answers.push_back("first:" + Name(s)); });
    sdk.world.Step();
    ASSERT_EQ(Inter().Status, AdStatus::Showing);

    // A load request during a show must leave the unit alone; moving it to Loading would lose the
    // state that the close relies on.
    manager->LoadInterstitial(Inter());
    EXPECT_EQ(Inter().Status, AdStatus::Showing);
    manager->ShowInterstitial("second", "inter", 0, 0, [&](AdShowStatus s) { answers.push_back("second:" + Name(s)); });
    sdk.world.Step();
    EXPECT_EQ(answers, std::vector<std::string>{"second:AdBusyShowing"});

    manager->OnInterstitialClosed(Inter());
    sdk.world.Step();
    EXPECT_EQ(answers, (std::vector<std::string>{"second:AdBusyShowing", "first:ShowOk"}));
    // A closed unit has used up its ad and needs a new load before it can be shown again.
    EXPECT_EQ(Inter().Status, AdStatus::NotLoaded);
    // The refused second show never reached the network.
    EXPECT_EQ(std::count(manager->requests.begin(), manager->requests.end(), "show:inter"), 1);
}

TEST_F(FullScreenLifecycleTest, ExpiredLoadedUnitLoadsAgainAndLoadEventsCarryTheLastPlacement) {
    Start();
    std::vector<std::string> loadPlacements;
    Ovix::AdsManagerCallbacks::Interstitial.OnLoadEvent.Add([&](const Ovix::AdData& data) { loadPlacements.push_back(data.Placement); });
    LoadAndFill(Inter());
    // One frame of 3600 seconds takes the fill past its lifetime without thousands of steps.
    sdk.world.StepFrame(3600.0f);
    EXPECT_FALSE(Inter().IsReadyToShow()) << "expired although the network still holds it";
    // Expiry changes readiness but not the status. A load request therefore has to look at
    // readiness; going by Loaded alone would refuse the reload for good.
    EXPECT_EQ(Inter().Status, AdStatus::Loaded);

    Inter().Placement = "level_end";
    manager->LoadInterstitial(Inter());
    EXPECT_EQ(Inter().Status, AdStatus::Loading);
    EXPECT_EQ(manager->requests, (std::vector<std::string>{"load:inter", "load:inter"}));
    // The first load ran before a placement was set, hence the empty string; the second picks up
    // the value written to the unit.
    EXPECT_EQ(loadPlacements, (std::vector<std::string>{"", "level_end"}));
}

TEST_F(FullScreenLifecycleTest, FailedLoadsRetryAtDoublingScaledIntervals) {
    Start();
    std::vector<float> loadTimes;
    Ovix::AbstractInterstitial& ad = Inter();
    const_cast<Ovix::AdUnitConfig&>(ad.Config).IsReloadIfFail = true;
    const_cast<Ovix::AdUnitConfig&>(ad.Config).MaxRetryAttempts = 3;
    // Failing inside the request itself takes no time, so the gaps between the recorded loads are
    // purely the retry waits.
    manager->onInterstitialLoad = [&](Ovix::AbstractInterstitial& unit) {
        loadTimes.push_back(engine::Time::time());
        manager->OnInterstitialLoadFailed(unit, 10, "no fill");
    };
    manager->LoadInterstitial(ad);
    // The waits add up to 2 + 4 + 8 + 8 + 8 = 30 seconds, so 31 seconds hold the first load and
    // five retries, at about 0, 2, 6, 14, 22 and 30.
    sdk.world.StepSeconds(31.0f);

    ASSERT_GE(loadTimes.size(), 6u);
    // The wait doubles with each failure up to the third, 2 to the power of 3, and then stays at 8
    // because MaxRetryAttempts is 3. The limit caps the wait; it doesn't end the retries.
    const std::vector<float> expected = {2, 4, 8, 8, 8};
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(loadTimes[i + 1] - loadTimes[i], expected[i], 0.05f) << i;

    sdk.world.SetTimeScale(0.0f);
    const size_t attempts = loadTimes.size();
    // Twenty seconds are more than the longest wait of 8, so a retry counted in real time would
    // have shown up by now.
    sdk.world.StepSeconds(20.0f);
    EXPECT_EQ(loadTimes.size(), attempts) << "no retry while the time scale is 0";
}

TEST_F(FullScreenLifecycleTest, LoadRequestDuringARetryWaitLoadsAtOnce) {
    Start();
    Ovix::AbstractInterstitial& ad = Inter();
    const_cast<Ovix::AdUnitConfig&>(ad.Config).IsReloadIfFail = true;
    manager->LoadInterstitial(ad);
    manager->OnInterstitialLoadFailed(ad, 10, "no fill");
    sdk.world.Step();
    ASSERT_EQ(ad.Status, AdStatus::WaitedToRetryLoad);

    manager->LoadInterstitial(ad);
    EXPECT_EQ(manager->requests.size(), 2u) << "loads at once";
    // The pending retry has to be dropped when a load starts by hand; otherwise it would fire
    // later and ask for the same unit again.
    EXPECT_TRUE(ad.CoTryReloadAd.IsNull());

}

// The same fixture with interstitials turned off by a remote default, so that load requests for
// them are refused.
class SwitchedOffLifecycleTest : public FullScreenLifecycleTest {
protected:
    SwitchedOffLifecycleTest()
        : FullScreenLifecycleTest(R"({"remoteDefaults": [{"key": "ad_inters_active", "type": "Boolean", "value": "false"}]})") {}
};

TEST_F(SwitchedOffLifecycleTest, LoadRequestCancelsTheRetryWaitAndIsRefused) {
    Start();
    Ovix::AbstractInterstitial& ad = Inter();
    const_cast<Ovix::AdUnitConfig&>(ad.Config).IsReloadIfFail = true;
    // The failure is reported without a load before it, because a load request would be refused
    // here and the unit could not reach the wait.
    manager->OnInterstitialLoadFailed(ad, 10, "no fill");
    sdk.world.Step();
    ASSERT_EQ(ad.Status, AdStatus::WaitedToRetryLoad);

    // The order inside the request matters: the wait is cancelled first and the refusal follows,
    // so a switched-off format leaves no retry behind.
    manager->LoadInterstitial(ad);
    EXPECT_TRUE(sdk.world.logs().Contains(engine::LogLevel::Warning,
                                          "ScriptedManager:LoadInterstitial: Remove Ad is actived. Loading ad 'inter' is not necessary"));
    EXPECT_TRUE(ad.CoTryReloadAd.IsNull());
    sdk.world.StepSeconds(10.0f);
    EXPECT_TRUE(manager->requests.empty()) << "the cancelled retry never fires";
    // A retry that survived would pass through the same refusal and write the warning a second
    // time.
    EXPECT_EQ(sdk.world.logs().CountContaining("Remove Ad is actived"), 1);
}

TEST_F(FullScreenLifecycleTest, OfflineLoadFailsInTheNextPass) {
    Start();
    engine::Application::SetReachabilitySource([] { return engine::NetworkReachability::NotReachable; });
    std::vector<std::string> failures;
    Ovix::AdsManagerCallbacks::Interstitial.OnLoadedFailedEvent.Add(
        [&](const Ovix::AdData&, float, const std::string& message) { failures.push_back(message); });
    manager->LoadInterstitial(Inter());
    // The unit counts as Loading even though nothing was sent. The failure waits for the next
    // pass, so a caller is never called back from inside its own load request.
    EXPECT_EQ(Inter().Status, AdStatus::Loading);
    EXPECT_TRUE(manager->requests.empty());
    sdk.world.Step();
    EXPECT_EQ(failures, std::vector<std::string>{"No internet connection"});
    EXPECT_EQ(Inter().Status, AdStatus::NotLoaded);
}

// A wait of 0 means the show may not hang on for a load, so each format answers in the next pass.
TEST_F(FullScreenLifecycleTest, UnreadyUnitWithoutAWaitAnswersByFormatAndReachability) {
    Start();
    std::vector<std::string> answers;
    // Asks all three formats in one pass; the answers come back in the order of the calls, which
    // the expected list depends on.
    auto ask = [&] {
        manager->ShowInterstitial("p", "inter", 0, 0, [&](AdShowStatus s) { answers.push_back("inter:" + Name(s)); });
        manager->ShowRewarded("p", "reward", 0, [&](AdShowStatus s, bool earned) {
            answers.push_back("reward:" + Name(s) + (earned ? ":earned" : ""));
        });
        manager->ShowOpenAd("p", "open", 0, [&](AdShowStatus s) { answers.push_back("open:" + Name(s)); });
        sdk.world.Step();
    };
    ask();
    engine::Application::SetReachabilitySource([] { return engine::NetworkReachability::NotReachable; });
    ask();
    // Offline, interstitial and rewarded shows change their answer to NoInternet, while an open ad
    // says AdNotAvailable in both rounds.
    EXPECT_EQ(answers, (std::vector<std::string>{"inter:AdNotAvailable", "reward:AdNotAvailable", "open:AdNotAvailable",
                                                 "inter:NoInternet", "reward:NoInternet", "open:AdNotAvailable"}));
}

TEST_F(FullScreenLifecycleTest, StuckLoadTimesOutOnlyAfterTwoMinutes) {
    Start();
    std::vector<std::string> failures;
    Ovix::AdsManagerCallbacks::Interstitial.OnLoadedFailedEvent.Add(
        [&](const Ovix::AdData&, float, const std::string& message) { failures.push_back(message); });
    manager->LoadInterstitial(Inter());
    // Moves the request back by exactly 120 seconds. The limit must be exceeded, so the next
    // request still finds a load in flight and does nothing.
    Inter().RequestTime = Now() - 120.0f;
    manager->LoadInterstitial(Inter());
    EXPECT_TRUE(failures.empty());
    // One frame is enough to push the age past 120 seconds.
    sdk.world.Step();
    manager->LoadInterstitial(Inter());
    // The time-out is reported inside the call, and the same call then starts a fresh load, which
    // makes two requests in total.
    EXPECT_EQ(failures, std::vector<std::string>{"Load ad time out"});
    EXPECT_EQ(manager->requests.size(), 2u);
    EXPECT_EQ(Inter().Status, AdStatus::Loading);
}

// After a close the manager keeps the answer back for up to half a second so that a late reward
// mark can still count. A mark ends the wait early; without one the answer is given unrewarded
// when the time is up.
TEST_F(FullScreenLifecycleTest, RewardEarnedShortlyAfterTheCloseStillCounts) {
    struct Case {
        const char* name;
        float markAfterClose;  // negative: before the close
        bool earned;
        // Seconds from the close to the answer.
        float answerAfter;
    };
    // A mark at 0.2 s is answered at about 0.2 s as earned. A mark planned for 0.6 s comes too
    // late: the answer is given at 0.5 s, the loop below ends there and the mark is never set.
    for (const Case& c : std::vector<Case>{{"before", -1.0f, true, 0.0f}, {"0.2 s late", 0.2f, true, 0.2f}, {"0.6 s late", 0.6f, false, 0.5f}}) {
        SCOPED_TRACE(c.name);
        // Handlers from the previous round hold references to locals that no longer exist, so they
        // must go before the next event.
        Ovix::AdsManagerCallbacks::Reset();
        // The rounds share one manager; a second Start() would build the SDK's objects again.
        if (!manager) Start();
        Ovix::AbstractRewarded& ad = Reward();
        manager->LoadRewarded("reward");
        Fill(ad);
        manager->OnRewardedLoaded(ad, 100);
        sdk.world.Step();

        std::optional<std::pair<AdShowStatus, bool>> answer, completed;
        float answeredAt = 0;
        Ovix::AdsManagerCallbacks::Rewarded.OnDisplayCompletedEvent.Add(
            [&](const Ovix::AdData&, AdShowStatus s, bool earned) { completed = {s, earned}; });
        manager->ShowRewarded("shop", "reward", 0, [&](AdShowStatus s, bool earned) {
            answer = {s, earned};
            answeredAt = Now();
        });
        sdk.world.Step();
        ASSERT_EQ(ad.Status, AdStatus::Showing);

        if (c.markAfterClose < 0) ad.IsCanClaimReward = true;
        manager->OnRewardedClosed(ad);
        sdk.world.Step();
        const float closedAt = Now();
        // The two-second bound ends the loop if no answer comes, and the assertion after it then
        // fails the test.
        while (!answer && Now() - closedAt < 2.0f) {
            // The small allowance keeps float rounding from moving the mark one frame later.
            if (c.markAfterClose >= 0 && Now() - closedAt >= c.markAfterClose - 0.001f) ad.IsCanClaimReward = true;
            sdk.world.Step();
        }
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->first, AdShowStatus::ShowOk);
        EXPECT_EQ(answer->second, c.earned);
        // Listeners of the completed event must get the same status and reward as the caller.
        EXPECT_EQ(completed, answer);
        EXPECT_NEAR(answeredAt - closedAt, c.answerAfter, 0.07f);
    }
}

TEST_F(FullScreenLifecycleTest, DelayedShowUsesRealTimeAndKeepsTheFirstCaller) {
    Start();
    LoadAndFill(Inter());
    // Scaled time stands still here, so a delay counted in it would never end and the show below
    // would not come.
    sdk.world.SetTimeScale(0.0f);
    std::vector<std::string> answers;
    manager->ShowInterstitial("a", "inter", 0, 0.5f, [&](AdShowStatus s) { answers.push_back("first:" + Name(s)); });
    sdk.world.Step();
    // The delay starts in the pass after the call, so that pass is the zero point for the
    // measurement.
    const float passAt = Now();
    // The unit is already taken during the delay, before any show has reached the network. The
    // second caller is refused and must not replace the first callback.
    manager->ShowInterstitial("b", "inter", 0, 0.5f, [&](AdShowStatus s) { answers.push_back("second:" + Name(s)); });
    sdk.world.Step();
    EXPECT_EQ(answers, std::vector<std::string>{"second:AdBusyShowing"});

    float shownAt = -1;
    while (Now() - passAt < 1.0f && shownAt < 0) {
        sdk.world.Step();
        // The earlier load has left an entry in the list, so back() is valid from the first round
        // on.
        if (manager->requests.back() == "show:inter") shownAt = Now();
    }
    EXPECT_NEAR(shownAt - passAt, 0.5f, 0.04f);
    manager->OnInterstitialClosed(Inter());
    sdk.world.Step();
    EXPECT_EQ(answers, (std::vector<std::string>{"second:AdBusyShowing", "first:ShowOk"}));
}

TEST_F(FullScreenLifecycleTest, WaitToShowShowsALateFillOrTimesOutAfterAFailure) {
    Start();
    std::optional<AdShowStatus> answer;
    // The third argument lets the show wait up to 3 seconds for a fill. The unit isn't loaded, so
    // the show itself sends the load request.
    manager->ShowInterstitial("a", "inter", 3.0f, 0, [&](AdShowStatus s) { answer = s; });
    sdk.world.Step();
    EXPECT_EQ(manager->requests, std::vector<std::string>{"load:inter"});
    sdk.world.StepSeconds(2.0f);
    // The fill comes after about 2 seconds, inside the wait, and the show follows without another
    // call.
    Fill(Inter());
    manager->OnInterstitialLoaded(Inter(), 2000);
    sdk.world.StepSeconds(0.5f);
    EXPECT_EQ(manager->requests.back(), "show:inter");
    manager->OnInterstitialClosed(Inter());
    sdk.world.Step();
    EXPECT_EQ(answer, AdShowStatus::ShowOk);

    answer.reset();
    manager->ShowInterstitial("a", "inter2", 3.0f, 0, [&](AdShowStatus s) { answer = s; });
    sdk.world.Step();
    // The wait runs on scaled time, so start and answer are both read from time().
    const float startedAt = engine::Time::time();
    sdk.world.StepSeconds(0.3f);
    manager->OnInterstitialLoadFailed(*manager->GetInterstitialByName("inter2"), 300, "no fill");
    float answeredAt = -1;
    while (!answer && engine::Time::time() - startedAt < 3.0f) {
        sdk.world.Step();
        if (answer) answeredAt = engine::Time::time();
    }
    EXPECT_EQ(answer, AdShowStatus::LoadTimeOut);
    // After a failed load the wait is cut short, yet not at once: with a 3 second wait and a
    // failure at 0.3 s, the answer comes 1.5 s after the start.
    EXPECT_NEAR(answeredAt - startedAt, 1.5f, 0.05f);
}

TEST_F(FullScreenLifecycleTest, PreloadWaitsFiveScaledSecondsForAUnitThatNeverLoads) {
    // Must come before Start(), which creates the manager's units from this list.
    ScriptedNetworkManager::units = {Unit("slow", AdUnitType::Interstitial), Unit("skipped", AdUnitType::Interstitial),
                                     Unit("next", AdUnitType::Interstitial)};
    // The first and third units are marked for preload; the one between them must be passed over
    // without a request.
    ScriptedNetworkManager::units[0].IsPreload = true;
    ScriptedNetworkManager::units[2].IsPreload = true;
    Start();
    std::vector<float> loadTimes;
    // The hook records the time and never answers, so the first unit uses up its whole budget
    // before the next gets its turn.
    manager->onInterstitialLoad = [&](Ovix::AbstractInterstitial&) { loadTimes.push_back(engine::Time::time()); };
    manager->StartCoroutine(manager->PreloadInterstitial());
    // Long enough for one full budget of about 5 seconds and the start of the second unit.
    sdk.world.StepSeconds(6.0f);
    EXPECT_EQ(manager->requests, (std::vector<std::string>{"load:slow", "load:next"}));
    EXPECT_EQ(sdk.world.logs().CountContaining("ScriptedManager:PreloadInterstitial: Start preload Interstitial"), 1);
    ASSERT_EQ(loadTimes.size(), 2u);
    // The budget is a float counted down by 0.1: it may take one poll more than 50.
    EXPECT_NEAR(loadTimes[1] - loadTimes[0], 5.05f, 0.06f);
}

} // namespace
} // namespace sdktest
