/*
 * Checks how ad events on the hub turn into analytics events, down to parameter order and value
 * type. The fixture starts analytics on a fake service and then the tracker, which listens to the
 * hub. Tests either invoke hub events directly or let a scripted network raise them, then compare
 * the recorded events as flat text. Counters, user properties and the handling of revenue are
 * checked along the same path.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "sdk/ads/AdsManagerCallbacks.h"
#include "sdk/ads/AdsManagerTrackingEvent.h"
#include "sdk/core/DataSdkManager.h"
#include "sdk/services/AnalyticsManager.h"
#include "tests/sdk/SdkTestSupport.h"
#include "tests/sdk/ads/ScriptedNetwork.h"

namespace sdktest {
namespace {

using Ovix::AdShowStatus;
using Ovix::AdsManagerTrackingEvent;
using Ovix::AdUnitType;

// "name{param=value,...}" of every ad event sent, in order.
std::vector<std::string> AdEvents(const engine::outside::FakeAnalyticsService& analytics) {
    std::vector<std::string> out;
    for (const auto& event : analytics.events()) {
        // Events without the ad_ prefix, such as those analytics may send for itself, would
        // disturb the exact comparisons.
        if (event.name.rfind("ad_", 0) != 0) continue;
        std::string text = event.name + "{";
        for (size_t i = 0; i < event.parameters.size(); ++i) {
            // Strings are printed bare and numbers get a leading #, so the text also reveals the
            // type. A duration sent as text reads duration=1, whereas an integer would read
            // duration=#1. Doubles carry six decimals, so 0 becomes #0.000000.
            const auto& value = event.parameters[i].value;
            text += (i ? "," : "") + event.parameters[i].name + "=";
            if (const auto* s = std::get_if<std::string>(&value)) text += *s;
            else if (const auto* d = std::get_if<double>(&value)) text += "#" + std::to_string(*d);
            else text += "#" + std::to_string(std::get<std::int64_t>(value));
        }
        out.push_back(text + "}");
    }
    return out;
}

Ovix::AdData UnitData(AdUnitType type) { return {"p", std::string("u-id"), type, std::string("src")}; }

class AdsTrackingTest : public ::testing::Test {
protected:
    AdsTrackingTest() {
        // The scripted network keeps its setup in static members, so each fixture sets them again
        // instead of relying on what an earlier test left.
        ScriptedNetworkManager::active = true;
        ScriptedNetworkManager::units = {Unit("inter", AdUnitType::Interstitial), Unit("reward", AdUnitType::Reward)};
        sdk.Build();
        // Analytics waits for a dependency check. Answering it automatically lets the start finish
        // within the steps below, before the tracker is set up.
        sdk.analytics->AnswerAutomatically(engine::outside::DependencyStatus::Available);
        sdk.sdk.analyticsManager->Initialize(nullptr);
        sdk.world.Step(3);
        // With these switches, interstitial, rewarded and open-ad events are tracked and banner
        // events are not.
        AdsManagerTrackingEvent::Initialize(false, true, true, true, false);
    }
    // Returns everything recorded since setup, so an unexpected extra event fails a comparison
    // too.
    std::vector<std::string> Events() const { return AdEvents(*sdk.analytics); }

    SdkWorld sdk;
};

// Fractions below a second become 1, so a short wait does not look like none. Zero stays 0,
// negative times become 0 and longer times are cut, as in 7.9 to 7.
TEST(AdsTrackingRoundTimeTest, RoundsUpToOneSecondThenDropsTheFraction) {
    for (auto [time, expected] : std::vector<std::pair<float, int>>{{0.4f, 1}, {0.0f, 0}, {-1.0f, 0}, {1.0f, 1}, {7.9f, 7}}) {
        EXPECT_EQ(AdsManagerTrackingEvent::RoundTime(time), expected) << time;
    }
}

TEST_F(AdsTrackingTest, LoadStepsCarryUnitDurationAndTextValues) {
    auto& inters = Ovix::AdsManagerCallbacks::Interstitial;
    inters.OnLoadEvent.Invoke(UnitData(AdUnitType::Interstitial));
    // 0.4 s is reported as duration 1 by the rounding rule tested above.
    inters.OnLoadedFailedEvent.Invoke(UnitData(AdUnitType::Interstitial), 0.4f, "no fill");
    inters.OnLoadedEvent.Invoke(UnitData(AdUnitType::Interstitial), 7.9f);
    EXPECT_EQ(Events(), (std::vector<std::string>{"ad_inters_load{ad_unit_name=u-id}",
                                                  "ad_inters_load_failed{ad_unit_name=u-id,duration=1,message=no fill}",
                                                  "ad_inters_load_success{ad_unit_name=u-id,duration=7,ad_source=src}"}));
}

TEST_F(AdsTrackingTest, ShowStepParametersFollowEachFormatsOrder) {
    // Rewarded and interstitial events put the unit name before the placement, while open-ad
    // events put the placement first. The expected texts fix this order.
    Ovix::AdsManagerCallbacks::Rewarded.OnDisplayedEvent.Invoke(UnitData(AdUnitType::Reward));
    Ovix::AdsManagerCallbacks::Interstitial.OnDisplayFailedEvent.Invoke(UnitData(AdUnitType::Interstitial), "boom");
    Ovix::AdsManagerCallbacks::OpenAd.OnDisplayFailedEvent.Invoke(UnitData(AdUnitType::OpenAd), "boom");
    Ovix::AdsManagerCallbacks::OpenAd.OnDisplayCompletedEvent.Invoke(UnitData(AdUnitType::OpenAd), AdShowStatus::ShowOk);
    Ovix::AdsManagerCallbacks::Banner.OnLoadEvent.Invoke(UnitData(AdUnitType::Banner));  // banner not tracked
    EXPECT_EQ(Events(), (std::vector<std::string>{"ad_reward_show_success{ad_unit_name=u-id,ad_placement=p,ad_source=src}",
                                                  "ad_inters_show_failed{ad_unit_name=u-id,ad_placement=p,ad_source=src,message=boom}",
                                                  "ad_openad_show_failed{ad_placement=p,ad_unit_name=u-id,ad_source=src,message=boom}",
                                                  "ad_openad_show_completed{ad_placement=p,ad_unit_name=u-id,status=ShowOk}"}));
}

TEST_F(AdsTrackingTest, ShowRequestsLeaveOutTheUnitTheyNeverChose) {
    auto* manager = engine::GameObject::Create("Network")->AddComponent<ScriptedNetworkManager>();
    // Requested before Initialize, so no unit has been chosen. Both the show event and its
    // SdkNotInit completion therefore carry only the placement.
    manager->ShowInterstitial("menu", "inter", 0, 0, nullptr);
    sdk.world.Step();
    manager->Initialize(nullptr);
    manager->Answer(true);
    // The connection is cut only once the network is ready, so the request gets past the SDK check
    // and fails for lack of internet. By then the unit is known, and the completion names it
    // although the show event did not.
    engine::Application::SetReachabilitySource([] { return engine::NetworkReachability::NotReachable; });
    manager->ShowRewarded("shop", "reward", 0, nullptr);
    sdk.world.Step();
    // The source is global to the application, so it is put back before anything else can read it.
    engine::Application::SetReachabilitySource(nullptr);

    EXPECT_EQ(Events(), (std::vector<std::string>{"ad_inters_show{ad_placement=menu}",
                                                  "ad_inters_show_completed{ad_placement=menu,status=SdkNotInit}",
                                                  "ad_reward_show{ad_placement=shop}",
                                                  "ad_reward_show_completed{ad_unit_name=reward-id,ad_placement=shop,status=NoInternet}"}));
    // A rewarded request that failed must not raise the reward counter.
    EXPECT_EQ(Ovix::DataSdkManager::UserData::AdReward(), 0);
}

TEST_F(AdsTrackingTest, DisplayedInterstitialsAreCountedAndMirrored) {
    Ovix::AdsManagerCallbacks::Interstitial.OnDisplayedEvent.Invoke(UnitData(AdUnitType::Interstitial));
    Ovix::AdsManagerCallbacks::Interstitial.OnDisplayedEvent.Invoke(UnitData(AdUnitType::Interstitial));
    // Each displayed interstitial adds to its own counter and to the total, so two reports give 2
    // and 2.
    EXPECT_EQ(Ovix::DataSdkManager::UserData::AdInterstitial(), 2);
    EXPECT_EQ(Ovix::DataSdkManager::UserData::AdTotal(), 2);
    const auto properties = sdk.analytics->userProperties();
    // Guards the size() - 2 index below, which would wrap around on a shorter list.
    ASSERT_GE(properties.size(), 2u);
    // The last two properties come from the second report, the format's counter first and then the
    // total.
    EXPECT_EQ(properties[properties.size() - 2], (std::pair<std::string, std::string>{"ad_interstitial", "2"}));
    EXPECT_EQ(properties.back(), (std::pair<std::string, std::string>{"ad_total", "2"}));
}

TEST_F(AdsTrackingTest, RevenueIsSentUnlessNegative) {
    Ovix::AdPaid paid{.Precision = "exact", .Revenue = -1, .CurrencyCode = "USD", .AdPlatform = Ovix::AdNetwork::AppLovin, .CountryCode = "US"};
    Ovix::AdsManagerCallbacks::Interstitial.OnPaidEvent.Invoke(UnitData(AdUnitType::Interstitial), paid);
    // A negative amount is logged as an error and sends nothing.
    EXPECT_TRUE(sdk.world.logs().Contains(engine::LogLevel::Error, "Paid u-id: Revenue is invalid -1"));
    EXPECT_TRUE(Events().empty());

    // Zero is the boundary: it is valid revenue and is still sent.
    paid.Revenue = 0;
    Ovix::AdsManagerCallbacks::Interstitial.OnPaidEvent.Invoke(UnitData(AdUnitType::Interstitial), paid);
    const auto events = Events();
    ASSERT_EQ(events.size(), 1u);
    // The impression carries more parameters than matter here, so only fragments are matched. The
    // # before the value shows that revenue goes out as a number.
    EXPECT_NE(events[0].find("ad_impression{"), std::string::npos);
    EXPECT_NE(events[0].find("ad_format=Interstitial"), std::string::npos);
    EXPECT_NE(events[0].find("value=#0.0"), std::string::npos) << events[0];
}

} // namespace
} // namespace sdktest
