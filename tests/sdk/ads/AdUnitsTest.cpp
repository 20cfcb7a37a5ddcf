/*
 * Checks the bookkeeping an ad unit does around its network: the state it starts in, when a
 * pending load is given up, how long a load took, when a loaded ad expires and what Reset forgets.
 * CountingUnit fills in the abstract parts of a format's base class, so the tests drive the shared
 * logic directly by setting fields and moving the world's clock, with no network behind it. Two
 * further tests cover registered enum names and the static event hub that hands ad data to
 * subscribers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/EnumRegistry.h"
#include "engine/core/Time.h"
#include "engine/testing/World.h"
#include "sdk/ads/AbstractInterstitial.h"
#include "sdk/ads/AbstractOpenAd.h"
#include "sdk/ads/AbstractRewarded.h"
#include "sdk/ads/AdsManagerCallbacks.h"

namespace sdktest {
namespace {

using Ovix::AdShowStatus;
using Ovix::AdStatus;
using Ovix::AdUnitType;
using Ovix::kAdTimeNotSet;

// The two ids differ so that AdData shows which one the unit picked; the first test expects the
// Android one.
Ovix::AdUnitConfig UnitConfig(AdUnitType type) {
    Ovix::AdUnitConfig config;
    config.Name = "unit";
    config.AdUnitIdAndroid = "android-id";
    config.AdUnitIdiOS = "ios-id";
    config.Type = type;
    return config;
}

// A network unit that counts how often it was asked to release its ad.
template <class Base>
class CountingUnit : public Base {
public:
    explicit CountingUnit(AdUnitType type) : Base(UnitConfig(type)) {}
    bool IsReadyToShow() override { return false; }
    // Counts instead of releasing, so a test can tell one release by Reset from none during
    // construction.
    void DestroyAd() override { ++destroyed; }
    float ExpirySeconds() const { return this->TimeExpiredSec(); }
    int destroyed = 0;
};

using Interstitial = CountingUnit<Ovix::AbstractInterstitial>;
using OpenAd = CountingUnit<Ovix::AbstractOpenAd>;
using Rewarded = CountingUnit<Ovix::AbstractRewarded>;

// Quarter-second frames keep the real clock exact in float seconds.
class AdUnitsTest : public ::testing::Test {
protected:
    // Request, show and expiry times are set relative to this clock, the one that world.Step moves
    // on.
    float Now() const { return engine::Time::realtimeSinceStartup(); }
    engine::testing::World world{0.25f};
};

TEST_F(AdUnitsTest, NewUnitStartsEmptyWithoutReleasingAnything) {
    Rewarded unit(AdUnitType::Reward);

    EXPECT_EQ(unit.Status, AdStatus::NotLoaded);
    EXPECT_EQ(unit.RequestTime, kAdTimeNotSet);
    EXPECT_EQ(unit.ExpiredTime, kAdTimeNotSet);
    EXPECT_EQ(unit.ShowingTime, kAdTimeNotSet);
    EXPECT_EQ(unit.Placement, "");
    EXPECT_EQ(unit.LoadedRetryAttempts, 0);
    EXPECT_TRUE(unit.CoTryReloadAd.IsNull());
    EXPECT_FALSE(unit.OnAdShowDone);
    EXPECT_FALSE(unit.IsCanClaimReward.load());
    // Construction must not reach the network's release: the derived part is not built yet.
    EXPECT_EQ(unit.destroyed, 0);

    const Ovix::AdData data = unit.AdData();
    EXPECT_EQ(data.Placement, "");
    EXPECT_EQ(data.AdUnitId, std::optional<std::string>("android-id"));
    EXPECT_EQ(data.AdType, AdUnitType::Reward);
}

TEST_F(AdUnitsTest, LoadCountsAsLostOnlyStrictlyAfterTheTimeOut) {
    Interstitial unit(AdUnitType::Interstitial);
    // A unit that is not loading has no load to lose, so the answer is false.
    EXPECT_FALSE(unit.UpdateStatusLoading()) << "not loading";

    unit.Status = AdStatus::Loading;
    // Exactly 120 seconds have passed, which still counts as waiting and leaves the status alone.
    unit.RequestTime = Now() - 120.0f;
    EXPECT_FALSE(unit.UpdateStatusLoading());
    EXPECT_EQ(unit.Status, AdStatus::Loading);

    // One quarter-second frame brings the wait to 120.25 seconds, past the limit: the call returns
    // true and puts the unit back to NotLoaded.
    world.Step();
    EXPECT_TRUE(unit.UpdateStatusLoading());
    EXPECT_EQ(unit.Status, AdStatus::NotLoaded);
}

TEST_F(AdUnitsTest, LoadedDurationFallsBackToTheNetworksFigure) {
    // Twenty frames of 0.25 s move the clock on by five seconds, so "two seconds ago" is still a
    // time after start-up.
    world.Step(20);
    Interstitial unit(AdUnitType::Interstitial);
    struct Case {
        const char* name;
        float requestTime;
        float expected;
    };
    // The unit's own measurement counts only when it is positive. An unset, equal or future
    // request time gives 0.7, the figure passed in; a request two seconds old gives 2.0 and
    // ignores it.
    const std::vector<Case> cases = {
        {"unset", kAdTimeNotSet, 0.7f},
        {"now", Now(), 0.7f},
        {"future", Now() + 3.0f, 0.7f},
        {"two seconds ago", Now() - 2.0f, 2.0f},
    };
    for (const Case& c : cases) {
        unit.RequestTime = c.requestTime;
        EXPECT_FLOAT_EQ(unit.GetLoadedDuration(0.7f), c.expected) << c.name;
    }
}

TEST_F(AdUnitsTest, ResetClearsTheShowButOnlyRewardedUnitsForgetTheirSource) {
    Rewarded rewarded(AdUnitType::Reward);
    Interstitial interstitial(AdUnitType::Interstitial);
    // The callbacks are set outside prepare because their signatures differ: a rewarded show also
    // reports whether the reward was earned.
    interstitial.OnAdShowDone = [](AdShowStatus) {};
    rewarded.OnAdShowDone = [](AdShowStatus, bool) {};
    rewarded.IsCanClaimReward = true;

    // Gives every field checked below a value other than its cleared one, so that a field Reset
    // skips can be told from one it clears.
    auto prepare = [this](auto& unit) {
        unit.Status = AdStatus::Showing;
        unit.ShowingTime = Now();
        unit.RequestTime = Now();
        unit.ExpiredTime = Now() + 10.0f;
        unit.Placement = "level_end";
        unit.LoadedRetryAttempts = 2;
        unit.IsWaitingLoadToShow = true;
        unit.AdSourceName.store("network-a");
    };
    prepare(rewarded);
    prepare(interstitial);

    rewarded.Reset();
    interstitial.Reset();

    auto expectShowCleared = [](const auto& unit, const char* name) {
        EXPECT_EQ(unit.Status, AdStatus::NotLoaded) << name;
        EXPECT_EQ(unit.ShowingTime, kAdTimeNotSet) << name;
        EXPECT_EQ(unit.RequestTime, kAdTimeNotSet) << name;
        EXPECT_EQ(unit.ExpiredTime, kAdTimeNotSet) << name;
        EXPECT_FALSE(unit.OnAdShowDone) << name;
        // Placement, the retry count and the waiting flag outlive Reset: they must still hold what
        // prepare stored.
        EXPECT_EQ(unit.Placement, "level_end") << name;
        EXPECT_EQ(unit.LoadedRetryAttempts, 2) << name;
        EXPECT_TRUE(unit.IsWaitingLoadToShow) << name;
        EXPECT_EQ(unit.destroyed, 1) << name;
    };
    expectShowCleared(rewarded, "rewarded");
    expectShowCleared(interstitial, "interstitial");

    EXPECT_FALSE(rewarded.IsCanClaimReward.load());
    // The rewarded unit's source is now an empty string, not an absent value, while the
    // interstitial still reports network-a.
    EXPECT_EQ(rewarded.AdData().AdSourceName, std::optional<std::string>(""));
    EXPECT_EQ(interstitial.AdData().AdSourceName, std::optional<std::string>("network-a"));
    EXPECT_EQ(interstitial.AdData().Placement, "level_end");
}

TEST_F(AdUnitsTest, LoadedAdsExpireAfterTheirFormatsLifetime) {
    // The clock is moved on one second first, so an expiry that left out the current time would be
    // 3600 instead of 3601 and fail.
    world.Step(4);
    Interstitial interstitial(AdUnitType::Interstitial);
    OpenAd openAd(AdUnitType::OpenAd);
    Rewarded rewarded(AdUnitType::Reward);
    interstitial.SetExpiredTime();
    openAd.SetExpiredTime();
    rewarded.SetExpiredTime();

    // Interstitial and rewarded ads last one hour, open ads four (14400 s), counted from the
    // moment SetExpiredTime is called.
    EXPECT_FLOAT_EQ(interstitial.ExpiredTime, Now() + 3600.0f);
    EXPECT_FLOAT_EQ(openAd.ExpiredTime, Now() + 14400.0f);
    EXPECT_FLOAT_EQ(rewarded.ExpiredTime, Now() + 3600.0f);
}

// The names are spelled out because text is built from them, such as "menu:ShowOk:1" in the next
// test.
TEST(AdTypesTest, StatusNamesAreTheRegisteredText) {
    EXPECT_EQ(engine::Enum<AdStatus>::ToString(AdStatus::WaitedToRetryLoad), "WaitedToRetryLoad");
    EXPECT_EQ(engine::Enum<AdStatus>::ToString(AdStatus::Showed), "Showed");
    EXPECT_EQ(engine::Enum<AdShowStatus>::ToString(AdShowStatus::NotPassRequire), "NotPassRequire");
    EXPECT_EQ(engine::Enum<Ovix::AdNetwork>::ToString(Ovix::AdNetwork::AppLovin), "AppLovin");
}

TEST(AdsManagerCallbacksTest, EventsReachSubscribersUntilTheRuntimeReset) {
    engine::testing::World world;
    const Ovix::AdData data{.Placement = "menu", .AdUnitId = std::nullopt, .AdType = AdUnitType::Reward, .AdSourceName = std::nullopt};
    std::vector<std::string> seen;
    // The hub is static but the handler refers to the local vector, so the subscription must be
    // gone before this test returns.
    Ovix::AdsManagerCallbacks::Rewarded.OnDisplayCompletedEvent.Add(
        [&](const Ovix::AdData& d, AdShowStatus status, bool earned) {
            seen.push_back(d.Placement + ":" + engine::Enum<AdShowStatus>::ToString(status) + ":" + (earned ? "1" : "0"));
        });
    Ovix::AdsManagerCallbacks::Interstitial.OnDisplayCompletedEvent.Invoke(data, AdShowStatus::ShowOk);  // no subscriber
    Ovix::AdsManagerCallbacks::Rewarded.OnDisplayCompletedEvent.Invoke(data, AdShowStatus::ShowOk, true);
    EXPECT_EQ(seen, std::vector<std::string>{"menu:ShowOk:1"});

    // After the reset the same event finds no handler, so the count stays at one.
    Ovix::AdsManagerCallbacks::Reset();
    Ovix::AdsManagerCallbacks::Rewarded.OnDisplayCompletedEvent.Invoke(data, AdShowStatus::ShowFailed, false);
    EXPECT_EQ(seen.size(), 1u);
}

} // namespace
} // namespace sdktest
