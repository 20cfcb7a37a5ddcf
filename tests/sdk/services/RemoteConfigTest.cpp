/*
 * Tests what RemoteConfigManager returns before and after its fetch cycle, and how
 * LocalRemoteConfigService reads its file. A value can come from the live service, from a copy in
 * Prefs under the "ov_rc_" prefix, or from the asset defaults in kDefaults. RunCycle starts
 * analytics before remote config, because the cycle waits for the analytics service and fails when
 * that fails. Scripted fetches, stored copies and event handlers must therefore be in place before
 * RunCycle is called.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <thread>

#include "engine/platform/Prefs.h"
#include "sdk/core/DataSdkManager.h"
#include "sdk/services/AnalyticsManager.h"
#include "sdk/services/RemoteConfigManager.h"
#include "tests/sdk/SdkTestSupport.h"

namespace {

using engine::LogLevel;
using engine::outside::DependencyStatus;
using engine::outside::LastFetchStatus;
using Ovix::RemoteConfigManager;

// The entries are chosen for their edges: "x" and "y" are halves that round to an even number, "d"
// comes three times with different values, "flag" has spaces and capitals, and "bad" is declared
// Long but is not a whole number.
constexpr const char* kDefaults = R"({"remoteDefaults": [
    {"key": "ad_inters_step", "type": "Long", "value": "3"},
    {"key": "x", "type": "Double", "value": "2.5"},
    {"key": "y", "type": "Double", "value": "3.5"},
    {"key": "d", "type": "Long", "value": "1"},
    {"key": "d", "type": "Long", "value": "2"},
    {"key": "d", "type": "Long", "value": "3"},
    {"key": "flag", "type": "Boolean", "value": " TRUE "},
    {"key": "bad", "type": "Long", "value": "1.5"}
]})";

class RemoteConfigTest : public ::testing::Test {
protected:
    // Build runs here but no service is started, so a test can read the asset defaults before any
    // cycle.
    RemoteConfigTest() : s(R"({"SDK_AUTO_INIT": false})", kDefaults) { s.Build(); }

    // Runs analytics and then the fetch cycle with the fake's answers.
    void RunCycle(DependencyStatus analytics = DependencyStatus::Available) {
        s.analytics->AnswerAutomatically(analytics);
        s.sdk.analyticsManager->Initialize(nullptr);
        s.sdk.remoteConfigManager->Initialize(nullptr);
        s.world.Step();
    }

    sdktest::SdkWorld s;
};

TEST_F(RemoteConfigTest, BeforeReadinessTheAssetDefaultsAnswerAndADuplicateKeyWarnsOnce) {
    EXPECT_EQ(RemoteConfigManager::GetLong("ad_inters_step", 0), 3);
    EXPECT_EQ(RemoteConfigManager::GetLong("x"), 2);  // 2.5 to even
    EXPECT_EQ(RemoteConfigManager::GetLong("y"), 4);  // 3.5 to even
    EXPECT_EQ(RemoteConfigManager::GetLong("missing"), 0);
    EXPECT_EQ(RemoteConfigManager::GetLong("missing", 8), 8);
    // The first of the three entries wins, and the two repeats together give a single warning, as
    // the last check shows.
    EXPECT_EQ(RemoteConfigManager::GetLong("d"), 1);
    // The declared type matters: "1.5" declared as Long is no value at all and gives the caller's
    // 6, while "2.5" declared as Double is rounded when it is read as a long.
    EXPECT_EQ(RemoteConfigManager::GetLong("bad", 6), 6);
    EXPECT_DOUBLE_EQ(RemoteConfigManager::GetDouble("x"), 2.5);
    EXPECT_TRUE(RemoteConfigManager::GetBoolean("flag"));
    EXPECT_EQ(RemoteConfigManager::GetString("x"), "2.5");
    // A Boolean default is normalised, so " TRUE " comes back as "True" and not as it was written.
    EXPECT_EQ(RemoteConfigManager::GetString("flag"), "True");
    EXPECT_EQ(s.world.logs().CountContaining("\"d\" more than once"), 1);
}

TEST_F(RemoteConfigTest, LiveValuesWinAndAreStoredForTheNextLaunch) {
    // Each value tests one conversion: "abc" is no number, "ON" counts as true, and "empty" is a
    // valid string but not a valid long. The 7 has to win over the asset's 3.
    s.remote->ScriptFetch({{"n", "30"}, {"abc", "abc"}, {"on", "ON"}, {"empty", ""}, {"ad_inters_step", "7"}});
    int raised = 0;
    std::thread::id raisedOn;
    RemoteConfigManager::OnInitialized().Add([&] {
        ++raised;
        raisedOn = std::this_thread::get_id();
    });
    // These keys are not in the fetch and can be answered only from Prefs, so they are stored
    // before the cycle runs.
    engine::Prefs::SetString("ov_rc_unknown", "stored");
    engine::Prefs::SetString("ov_rc_emptyflag", "");
    RunCycle();

    EXPECT_EQ(RemoteConfigManager::IsInitialized(), true);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(raisedOn, std::this_thread::get_id());
    // A cache expiration of zero asks the service for fresh values instead of ones it fetched
    // earlier.
    EXPECT_EQ(s.remote->lastCacheExpiration(), 0.0);
    EXPECT_DOUBLE_EQ(RemoteConfigManager::GetDouble("n"), 30.0);
    EXPECT_EQ(RemoteConfigManager::GetLong("abc", 5), 5);
    EXPECT_TRUE(RemoteConfigManager::GetBoolean("on"));
    EXPECT_EQ(RemoteConfigManager::GetLong("empty", 9), 9);
    // An empty live string is a real answer and beats "def", though the same value read as a long
    // on the line above falls back to 9.
    EXPECT_EQ(RemoteConfigManager::GetString("empty", "def"), "");
    EXPECT_EQ(RemoteConfigManager::GetString("unknown"), "stored");
    // A stored empty string counts as no value for a boolean, so the caller's default is returned.
    EXPECT_TRUE(RemoteConfigManager::GetBoolean("emptyflag", true));
    EXPECT_EQ(RemoteConfigManager::GetLong("ad_inters_step"), 7);
    EXPECT_EQ(engine::Prefs::GetString("ov_rc_n"), "30");
    EXPECT_EQ(engine::Prefs::GetString("ov_rc_ad_inters_step"), "7");
    EXPECT_EQ(engine::Prefs::GetString("ov_rc_x"), "2.5");  // the defaults handed to the service are stored too
    EXPECT_TRUE(s.world.logs().Contains("[SDK] RemoteConfig: Initialization succeeded"));
    // Further frames must not raise the event again.
    s.world.Step(3);
    EXPECT_EQ(raised, 1);
}

TEST_F(RemoteConfigTest, AFailedFetchReadsTheStoredCopies) {
    // The key has three candidates: 12 stored, 99 in the failed fetch and 3 in the asset. The
    // stored copy wins, because a failed cycle does not take over the fetched values.
    engine::Prefs::SetString("ov_rc_ad_inters_step", "12");
    engine::Prefs::SetString("ov_rc_ad_banner_active", "false");
    s.remote->ScriptFetch({{"ad_inters_step", "99"}}, LastFetchStatus::Failure);
    RunCycle();
    EXPECT_TRUE(s.world.logs().Contains(LogLevel::Error, "[SDK] RemoteConfig: Initialization failed. Reason: Fetch Failure"));
    EXPECT_EQ(RemoteConfigManager::IsInitialized(), false);
    EXPECT_EQ(RemoteConfigManager::GetLong("ad_inters_step"), 12);
    // The remove switches are the inverse of the "active" values. Only the banner has a stored
    // false, so the other three kinds of ad stay on.
    EXPECT_TRUE(Ovix::DataSdkManager::IsRemoveBanner());
    EXPECT_FALSE(Ovix::DataSdkManager::IsRemoveInters());
    EXPECT_FALSE(Ovix::DataSdkManager::IsRemoveOpenAd());
    EXPECT_FALSE(Ovix::DataSdkManager::IsRemoveNative());
}

TEST_F(RemoteConfigTest, MissingFetchInformationEndsTheCycle) {
    // The status says Success, but the last argument takes the fetch information away, and the
    // cycle has to fail on that alone.
    s.remote->ScriptFetch({}, LastFetchStatus::Success, true);
    RunCycle();
    EXPECT_TRUE(s.world.logs().Contains(LogLevel::Error, "[SDK] RemoteConfig: Initialization failed. Reason: Fetch ConfigInfo is null"));
    EXPECT_EQ(RemoteConfigManager::IsInitialized(), false);
}

TEST(RemoteConfigAnalyticsTest, AnAnalyticsServiceThatFailedEndsTheCycleAtTheNextPass) {
    sdktest::SdkWorld s;
    s.Build();
    s.analytics->AnswerAutomatically(DependencyStatus::UnavailableOther);
    // The order is the reverse of RunCycle: remote config starts first and has to wait. The
    // failure of analytics does not reach it inside the call below, but in the next step.
    s.sdk.remoteConfigManager->Initialize(nullptr);  // waits for the analytics service
    s.sdk.analyticsManager->Initialize(nullptr);
    EXPECT_FALSE(RemoteConfigManager::IsInitialized().has_value());
    s.world.Step();
    EXPECT_TRUE(s.world.logs().Contains(LogLevel::Error,
                                        "[SDK] RemoteConfig: Initialization failed. Reason: Unable to initialize Firebase"));
    s.world.Step();
    EXPECT_EQ(RemoteConfigManager::IsInitialized(), false);
    EXPECT_TRUE(s.world.logs().Contains("[SDK] RemoteConfig: Initialization failed"));
}

TEST(LocalRemoteConfigServiceTest, ServesItsFileAndRefusesAMalformedOne) {
    engine::testing::World world;
    engine::outside::LocalRemoteConfigService::SetFetchDelaySeconds(0);
    // Runs defaults, fetch and activation one inside the other, then blocks without stepping the
    // world, so the callbacks may not depend on a frame. The wait also keeps the promise, a local
    // captured by reference, alive until the last callback has set it.
    const auto cycle = [](engine::outside::LocalRemoteConfigService& service) {
        std::promise<void> done;
        service.SetDefaultsAsync({{"d", std::int64_t{4}}}, [&] {
            service.FetchAsync(0, [&] { service.ActivateAsync([&](bool) { done.set_value(); }); });
        });
        done.get_future().wait();
    };
    {
        engine::outside::LocalRemoteConfigService service;
        cycle(service);
        EXPECT_EQ(service.Info()->lastFetchStatus, LastFetchStatus::Success);  // no file: nothing new
        EXPECT_EQ(service.GetValue("d"), "4");
    }
    {
        std::ofstream(engine::outside::LocalRemoteConfigService::FilePath()) << R"({"a": "1", "b": 2.5})";
        engine::outside::LocalRemoteConfigService service;
        cycle(service);
        EXPECT_EQ(service.GetValue("a"), "1");
        EXPECT_EQ(service.GetValue("b"), "2.5");
        // The three values are "a" and "b" from the file plus the default "d", so the file adds to
        // the defaults and does not replace them. The JSON number 2.5 is served as text.
        EXPECT_EQ(service.AllValues().size(), 3u);
    }
    {
        std::ofstream(engine::outside::LocalRemoteConfigService::FilePath()) << "[1, 2";
        engine::outside::LocalRemoteConfigService service;
        // The cycle still runs to its end with a malformed file; the failure shows only in the
        // fetch status and in the log.
        cycle(service);
        EXPECT_EQ(service.Info()->lastFetchStatus, LastFetchStatus::Failure);
        EXPECT_TRUE(world.logs().Contains(LogLevel::Error, "remote_config.json"));
    }
}

} // namespace
