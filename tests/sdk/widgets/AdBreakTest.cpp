/*
 * Drives the ad break loop frame by frame: an interval on game time, a three-second countdown on
 * real time with the clock stopped, the show of an interstitial, and the release of the clock.
 * Start builds the SDK on a fake ad network, RunToCountdown brings the loop to the overlay, and
 * StepUntil measures how long a state takes to arrive. The tests judge by the overlay, the time
 * scale, the network's requests and the log lines. WidgetNetwork::units is static, so it has to be
 * set before Start builds the SDK.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/PauseHolds.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "sdk/core/DataSdkManager.h"
#include "sdk/core/SdkSettings.h"
#include "sdk/widgets/AdBreak.h"
#include "sdk/widgets/AdBreakObject.h"
#include "tests/sdk/widgets/WidgetFacade.h"

namespace sdktest {
namespace {

// StepUntil adds up time in this unit, so it has to match the length of one world step.
constexpr float kFrame = 1.0f / 60.0f;

// The 20 seconds of ADBREAK_TIME_SHOW are the interval the tests expect unless remote
// configuration gives another.
std::string AdBreakSettings() {
    return WidgetSettings(R"("ADBREAK_ENABLE": true, "ADBREAK_TEMPLATE": "Ovix/Widgets/AdBreak", "ADBREAK_TIME_SHOW": 20,
                             "BANNER_COLL_ENABLE": true, "BANNER_COLL_TIME_SHOW": 30, "BANNER_COLL_TIME_HIDE": 5)");
}

class AdBreakTest : public ::testing::Test {
protected:
    // The settings and remote defaults are fixed when the fixture is made, so a test that needs
    // other remote values derives its own fixture.
    explicit AdBreakTest(const std::string& remoteDefaults = RemoteDefaults({}))
        : sdk(AdBreakSettings(), remoteDefaults) {
        WidgetNetwork::units = {Unit("inters", Ovix::AdUnitType::Interstitial),
                                BannerUnitConfig("mrec", Ovix::AdUnitSize::MREC)};
    }

    // Builds the SDK and runs the widgets' start; the ad break is idle.
    Ovix::AdBreak& Start() {
        facade.Build(sdk);
        sdk.world.Step();
        return *sdk.sdk.adWidgets.adBreak;
    }
    // Null when the break made no overlay. It may be called only after Start, which fills
    // adWidgets; CountText further needs the overlay to exist.
    Ovix::AdBreakObject* Overlay() { return sdk.sdk.adWidgets.adBreak->_adBreak.Get(); }
    bool IsOverlayUp() { return Overlay() && Overlay()->gameObject()->activeSelf(); }
    std::string CountText() { return Overlay()->_textCount->text(); }

    // Steps frames until the condition holds; the seconds it took, or -1
    // when it did not within the limit.
    float StepUntil(const std::function<bool()>& condition, float limit) {
        // The condition is tested before the first step, so one that already holds gives 0. Adding
        // fixed frames instead of reading the game clock lets the count go on while the time scale
        // is zero.
        for (float elapsed = 0.0f; elapsed <= limit; elapsed += kFrame) {
            if (condition()) return elapsed;
            sdk.world.Step();
        }
        return -1.0f;
    }
    // Starts the loop with a ready interstitial and steps to the countdown.
    void RunToCountdown(Ovix::AdBreak& adBreak) {
        // The interstitial is filled first because the loop looks for a loaded ad when the
        // interval ends. The limit of 25 seconds leaves room over the interval of 20.
        facade.network->FillInterstitial();
        adBreak.StartAutoAd();
        ASSERT_GE(StepUntil([this] { return IsOverlayUp(); }, 25.0f), 0.0f);
    }
    int Lines(const std::string& text) { return sdk.world.logs().CountContaining(text); }

    SdkWorld sdk;
    WidgetFacade facade;
};

TEST_F(AdBreakTest, TheCountdownTemplateIsInstantiatedHiddenUnderTheComponent) {
    Ovix::AdBreak& adBreak = Start();
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_EQ(Overlay()->transform()->parent(), adBreak.transform());
    EXPECT_FALSE(IsOverlayUp());
    EXPECT_EQ(Lines("AdBreak: Start"), 0); // no automatic start
}

TEST_F(AdBreakTest, CountdownFreezesTheClockOnRealTimeThenShowsTheAdBreakPlacement) {
    Ovix::AdBreak& adBreak = Start();
    RunToCountdown(adBreak);
    EXPECT_EQ(CountText(), "3");
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);

    const float start = engine::Time::realtimeSinceStartup();
    std::vector<std::pair<std::string, float>> labels;
    std::string last = CountText();
    // 3.2 seconds cover the changes at about 1, 2 and 3 seconds, and end before the wait for the
    // ad runs out, so the overlay is still up afterwards.
    while (engine::Time::realtimeSinceStartup() - start < 3.2f) {
        sdk.world.Step();
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        // Only changes are recorded. The "3" shown at the start is not among them, which leaves
        // the three labels "2", "1" and "0".
        if (CountText() != last) {
            last = CountText();
            labels.emplace_back(last, engine::Time::realtimeSinceStartup() - start);
        }
    }
    ASSERT_EQ(labels.size(), 3u);
    const char* expected[] = {"2", "1", "0"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(labels[i].first, expected[i]);
        // Label i is due i + 1 seconds after the start, so "2" comes at 1 second, with two frames
        // of tolerance.
        EXPECT_NEAR(labels[i].second, i + 1.0f, 2 * kFrame);
    }
    EXPECT_EQ(facade.network->requests, std::vector<std::string>{"show:ad_break:inters"});
    EXPECT_TRUE(IsOverlayUp());
}

TEST_F(AdBreakTest, AnAdClosingAfterTwoSecondsEndsTheBreakAtTheNextCheck) {
    Ovix::AdBreak& adBreak = Start();
    RunToCountdown(adBreak);
    // The show is requested when the countdown reaches zero, so 3.5 seconds are enough to see it.
    ASSERT_GE(StepUntil([this] { return !facade.network->requests.empty(); }, 3.5f), 0.0f);
    const float shown = engine::Time::realtimeSinceStartup();
    sdk.world.StepSeconds(2.0f);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    facade.network->CloseInterstitial();

    const float waited = StepUntil([] { return engine::Time::timeScale() == 1.0f; }, 1.0f);
    ASSERT_GE(waited, 0.0f);
    const float sinceShow = engine::Time::realtimeSinceStartup() - shown;
    // The bound is 2 + 0.25 + 3/60 = 2.3 seconds. That is below the three seconds after which the
    // break ends by itself, so it must have been the closing ad that ended it.
    EXPECT_LE(sinceShow, 2.0f + 0.25f + 3 * kFrame);
    EXPECT_FALSE(IsOverlayUp());
}

TEST_F(AdBreakTest, WithoutACallbackTheBreakEndsAfterThreeSecondsAndTheLoopGoesOn) {
    Ovix::AdBreak& adBreak = Start();
    RunToCountdown(adBreak);
    ASSERT_GE(StepUntil([this] { return !facade.network->requests.empty(); }, 3.5f), 0.0f);
    // CloseInterstitial is not called here, so the clock can start again only through the break's
    // own limit of three seconds after the show.
    const float ended = StepUntil([] { return engine::Time::timeScale() == 1.0f; }, 4.0f);
    EXPECT_NEAR(ended, 3.0f, 0.1f);
    EXPECT_FALSE(IsOverlayUp());
    // The next interval runs on game time again.
    EXPECT_EQ(Lines("AdBreak: Start"), 1);
}

class AdBreakRefusedShowTest : public AdBreakTest {
protected:
    AdBreakRefusedShowTest() : AdBreakTest(RemoteDefaults({{"ad_inters_step", "Long", "1"}})) {}
};

TEST_F(AdBreakRefusedShowTest, ARefusedShowEndsTheBreakInTheSameStep) {
    // One step of play is needed: there is one when the interval ends, and
    // it is spent during the countdown, so the show is refused in the call.
    Ovix::AdBreak& adBreak = Start();
    // The step count is 1 while the interval ends, so the break is allowed to begin; it drops to 0
    // once the overlay is up.
    Ovix::DataSdkManager::UserData::SetStepInterstitial(1);
    RunToCountdown(adBreak);
    Ovix::DataSdkManager::UserData::SetStepInterstitial(0);
    // Stepping stops in the very frame that shows "0". The checks below make no further step, so
    // they prove that the clock and the overlay were released in that frame.
    StepUntil([this] { return CountText() == "0"; }, 3.5f);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(IsOverlayUp());
    EXPECT_TRUE(facade.network->requests.empty());
}

TEST_F(AdBreakTest, PausedLoopMakesNoEligibilityTestAndNoLine) {
    Ovix::AdBreak& adBreak = Start();
    adBreak.StartAutoAd(); // the interstitial is not loaded
    // 20.5 seconds pass the end of one interval, which gives one line about the ad that is not
    // loaded.
    sdk.world.StepSeconds(20.5f);
    EXPECT_EQ(Lines("AdBreak: [Loaded False]"), 1);

    adBreak.IsPaused = true;
    // 40 seconds would hold two more intervals, yet the count stays at 1. After the pause, 20 more
    // seconds bring exactly one new line.
    sdk.world.StepSeconds(40.0f);
    EXPECT_EQ(Lines("AdBreak: [Loaded False]"), 1);
    adBreak.IsPaused = false;
    sdk.world.StepSeconds(20.0f);
    EXPECT_EQ(Lines("AdBreak: [Loaded False]"), 2);
}

TEST_F(AdBreakTest, TheGamesOwnPauseHoldsTheInterval) {
    Ovix::AdBreak& adBreak = Start();
    facade.network->FillInterstitial();
    adBreak.StartAutoAd();
    engine::Time::SetTimeScale(0.0f);
    // 60 real seconds are three times the interval, but no game time passes. The full 20 seconds
    // are therefore still to run when the scale goes back to 1.
    sdk.world.StepSeconds(60.0f);
    EXPECT_FALSE(IsOverlayUp());
    engine::Time::SetTimeScale(1.0f);
    EXPECT_NEAR(StepUntil([this] { return IsOverlayUp(); }, 25.0f), 20.0f, 0.1f);
}

TEST_F(AdBreakTest, StartingTwiceOrAfterTheLoopEndedDoesNothingUntilAStop) {
    Ovix::AdBreak& adBreak = Start();
    adBreak.StartAutoAd();
    adBreak.StartAutoAd();
    EXPECT_EQ(Lines("AdBreak: Start"), 1);
    adBreak.StopAutoAd();
    EXPECT_EQ(Lines("AdBreak: Stop"), 1);
    // A start after a stop is accepted. The log count is cumulative, so the second accepted start
    // makes it 2.
    adBreak.StartAutoAd();
    EXPECT_EQ(Lines("AdBreak: Start"), 2);
}

TEST_F(AdBreakTest, StopDuringTheCountdownLetsTheClockRun) {
    Ovix::AdBreak& adBreak = Start();
    RunToCountdown(adBreak);
    sdk.world.StepSeconds(1.5f);
    adBreak.StopAutoAd();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(IsOverlayUp());
    // Half of the countdown was left at the stop. Waiting well past it shows that the countdown is
    // gone and no ad is requested later.
    sdk.world.StepSeconds(5.0f);
    EXPECT_TRUE(facade.network->requests.empty());
}

TEST_F(AdBreakTest, StopWhileWaitingForTheAdLetsTheClockRun) {
    Ovix::AdBreak& adBreak = Start();
    RunToCountdown(adBreak);
    ASSERT_GE(StepUntil([this] { return !facade.network->requests.empty(); }, 3.5f), 0.0f);
    // The show has already been requested here, so this stop meets the wait for the ad and not the
    // countdown.
    adBreak.StopAutoAd();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(AdBreakTest, DeactivatingTheAdBreakDuringTheCountdownLetsTheClockRun) {
    Ovix::AdBreak& adBreak = Start();
    RunToCountdown(adBreak);
    // StopAutoAd is not called; deactivating the object alone has to give the clock back, or the
    // game would stay frozen.
    adBreak.gameObject()->SetActive(false);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(AdBreakTest, APopupOpenedDuringTheCountdownKeepsTheClockStillAfterTheBreak) {
    Ovix::AdBreak& adBreak = Start();
    RunToCountdown(adBreak);
    engine::GameObject* popup = engine::GameObject::Create("NoInternetPopup");
    // The popup takes a hold of its own. The end of the break gives up only the break's hold, so
    // the scale stays 0 until the popup releases too.
    engine::PauseHolds::Take(*popup);
    // The limit of 7 seconds covers the countdown of three and the wait of three for an ad that
    // does not close.
    StepUntil([this] { return !IsOverlayUp(); }, 7.0f);
    EXPECT_FALSE(IsOverlayUp());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    engine::PauseHolds::Release(*popup);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(AdBreakTest, AGamePausedDuringTheCountdownStaysPaused) {
    Ovix::AdBreak& adBreak = Start();
    RunToCountdown(adBreak);
    // The game sets the scale directly and takes no hold. The end of the break must keep this 0
    // and not put back the 1 from before the countdown.
    engine::Time::SetTimeScale(0.0f); // the game's pause button
    StepUntil([this] { return !IsOverlayUp(); }, 7.0f);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

class AdBreakMissingUnitTest : public AdBreakTest {};

TEST_F(AdBreakMissingUnitTest, WithoutTheInterstitialTheLoopEndsAndIgnoresAnotherStart) {
    // Replaces the units set by the fixture's constructor, and has to come before Start, which
    // builds the SDK.
    WidgetNetwork::units = {};
    Ovix::AdBreak& adBreak = Start();
    adBreak.StartAutoAd();
    EXPECT_EQ(Lines("AdBreak: Stop [Inter True] [AdBreakObject False]"), 1);
    // The loop has already ended by itself, but another start is still ignored until StopAutoAd
    // clears the state.
    adBreak.StartAutoAd();
    EXPECT_EQ(Lines("AdBreak: Start"), 1);
    adBreak.StopAutoAd();
    adBreak.StartAutoAd();
    EXPECT_EQ(Lines("AdBreak: Start"), 2);
}

// The remote value as the text written into the defaults, and the interval in seconds expected
// from it.
struct IntervalCase {
    const char* remote;
    float seconds;
};

class AdBreakIntervalTest : public AdBreakTest, public ::testing::WithParamInterface<IntervalCase> {
protected:
    // GetParam can be used in the constructor because GoogleTest sets the parameter before it
    // makes the fixture.
    AdBreakIntervalTest() : AdBreakTest(RemoteDefaults({{"ad_break_time_show", "Double", GetParam().remote}})) {}
};

TEST_P(AdBreakIntervalTest, TheIntervalComesFromRemoteConfigurationUnlessBelowASecond) {
    Ovix::AdBreak& adBreak = Start();
    facade.network->FillInterstitial();
    adBreak.StartAutoAd();
    EXPECT_NEAR(StepUntil([this] { return IsOverlayUp(); }, 60.0f), GetParam().seconds, 0.1f);
}

// 0.5 and -1 are below one second and fall back to the 20 of the settings, while 45 is taken as it
// is.
INSTANTIATE_TEST_SUITE_P(RemoteValues, AdBreakIntervalTest,
                         ::testing::Values(IntervalCase{"0.5", 20.0f}, IntervalCase{"45", 45.0f}, IntervalCase{"-1", 20.0f}));

TEST(AdBreakContentTest, TheShippedTemplatePathHoldsTheCountdownWithItsLabel) {
    engine::testing::World world;
    const Ovix::SdkSettings* settings = engine::Resources::Load<Ovix::SdkSettings>("Ovix/SdkSettings");
    ASSERT_NE(settings, nullptr);
    const auto* countdown = engine::Resources::Load<Ovix::AdBreakObject>(settings->ADBREAK_TEMPLATE);
    ASSERT_NE(countdown, nullptr);
    ASSERT_TRUE(countdown->_textCount);
    // The template's own text has to match the first label of the countdown.
    EXPECT_EQ(countdown->_textCount->text(), "3");
    EXPECT_EQ(world.logs().Count(engine::LogLevel::Error), 0);
}

class AdBreakSwitchTest : public ::testing::Test {};

TEST_F(AdBreakSwitchTest, AnInactiveBreakMakesNoOverlay) {
    struct Case {
        std::string settings, remote;
    };
    // Four separate ways to have no overlay: the break off in the settings, the break off
    // remotely, interstitials off remotely, and a template path that loads nothing.
    const Case cases[] = {
        {WidgetSettings(R"("ADBREAK_ENABLE": false, "ADBREAK_TEMPLATE": "Ovix/Widgets/AdBreak")"), RemoteDefaults({})},
        {AdBreakSettings(), RemoteDefaults({{"ad_break_active", "Boolean", "false"}})},
        {AdBreakSettings(), RemoteDefaults({{"ad_inters_active", "Boolean", "false"}})},
        {WidgetSettings(R"("ADBREAK_ENABLE": true, "ADBREAK_TEMPLATE": "Ovix/Widgets/Missing")"), RemoteDefaults({})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings + c.remote);
        // Each case gets a world of its own, destroyed at the end of the pass, so that no settings
        // or objects carry over to the next.
        SdkWorld sdk(c.settings, c.remote);
        WidgetFacade facade;
        facade.Build(sdk);
        sdk.world.Step();
        Ovix::AdBreak& adBreak = *sdk.sdk.adWidgets.adBreak;
        EXPECT_EQ(adBreak._adBreak.Get(), nullptr);
        adBreak.StartAutoAd();
        // The start must not leave a coroutine behind when there is no overlay to show.
        EXPECT_TRUE(adBreak._coMain->IsNull());
    }
}

} // namespace
} // namespace sdktest
