/*
 * Runs the shared network manager logic through a scripted subclass that records starts instead of
 * contacting an ad network. The fixture fills the static switch and unit table first, because the
 * manager reads them while it builds its unit lists. A test then makes a manager, calls it, and
 * plays the network's part with Answer. Completion callbacks go through the executor, so they show
 * up only after the world is stepped.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "tests/sdk/ads/ScriptedNetwork.h"
#include "tests/sdk/SdkTestSupport.h"

namespace sdktest {

namespace {

class NetworkManagerTest : public ::testing::Test {
protected:
    NetworkManagerTest() : sdk(R"({"SDK_AUTO_INIT": false, "AD_DEBUG_LOG_ENABLE": true})") {
        // Statics outlive a test, and one test below switches the network off, so both values are
        // set again for each test.
        ScriptedNetworkManager::active = true;
        // Two units per kind let a lookup tell the first from the others. Each id is the name plus
        // "-id", so "r2" is found by "r2-id". With no open ad unit here, that list exists but
        // stays empty.
        ScriptedNetworkManager::units = {Unit("a", Ovix::AdUnitType::Interstitial), Unit("b", Ovix::AdUnitType::Interstitial),
                                         Unit("r1", Ovix::AdUnitType::Reward), Unit("r2", Ovix::AdUnitType::Reward)};
        sdk.Build();
    }
    ScriptedNetworkManager* Make() { return engine::GameObject::Create("Network")->AddComponent<ScriptedNetworkManager>(); }

    SdkWorld sdk;
};

TEST_F(NetworkManagerTest, FindsUnitsByExactNameOrId) {
    ScriptedNetworkManager* manager = Make();
    const auto& inters = *manager->InterAdList();
    const auto& rewards = *manager->RewardAdList();

    // An empty name means the first unit in list order; any other name has to match exactly,
    // including case.
    EXPECT_EQ(manager->GetInterstitialByName(""), inters[0].get());
    EXPECT_EQ(manager->GetInterstitialByName({}), inters[0].get());
    EXPECT_EQ(manager->GetInterstitialByName("b"), inters[1].get());
    EXPECT_EQ(manager->GetInterstitialByName("B"), nullptr);
    EXPECT_EQ(manager->GetOpenAdByName(""), nullptr) << "an empty list has no default";

    EXPECT_EQ(manager->RewardedById("r2-id"), rewards[1].get());
    EXPECT_EQ(manager->RewardedById("unknown"), nullptr);
    EXPECT_EQ(manager->InterstitialById(""), nullptr) << "an empty id is no shortcut";

    // A failed lookup by name answers false and logs an error naming both the calling method and
    // the name asked for.
    EXPECT_FALSE(manager->IsInterstitialReadyToShow("x"));
    EXPECT_TRUE(sdk.world.logs().Contains(engine::LogLevel::Error,
                                          "ScriptedManager:IsInterstitialReadyToShow: No ad unit found with the name 'x'"));
}

TEST_F(NetworkManagerTest, InactiveNetworkKeepsEveryListAbsent) {
    // Has to come before Make, since the lists are left unfilled only if the switch is already off
    // when the units are built.
    ScriptedNetworkManager::active = false;
    ScriptedNetworkManager* manager = Make();

    // Absent differs from empty: the list pointers themselves are null, so the lookups below must
    // cope without a list to search.
    EXPECT_FALSE(manager->OpenAdList() || manager->BannerAdList() || manager->MRecAdList() || manager->InterAdList() ||
                 manager->RewardAdList());
    EXPECT_FALSE(manager->DismissBannerList() || manager->DismissOpenBannerList() || manager->DismissNoInternetBannerList());
    EXPECT_EQ(manager->GetInterstitialByName(""), nullptr);
    EXPECT_EQ(manager->GetRewardedByName("r1"), nullptr);
    EXPECT_EQ(manager->RewardedById("r1-id"), nullptr);
    EXPECT_FALSE(manager->IsInterstitialReadyToShow("x"));
}

TEST_F(NetworkManagerTest, RetryIntervalDoublesUpToTheCap) {
    ScriptedNetworkManager* manager = Make();
    struct Case {
        int attempt, cap;
        float seconds;
    };
    // The wait is 2 to the power of the smaller of attempt and cap: attempt 7 with cap 5 gives 2^5
    // = 32 seconds, and cap 0 gives 2^0 = 1.
    for (const Case& c : std::vector<Case>{{1, 5, 2.0f}, {3, 5, 8.0f}, {7, 5, 32.0f}, {2, 0, 1.0f}}) {
        EXPECT_EQ(manager->GetReloadTimeInterval(c.attempt, c.cap, "a"), c.seconds) << c.attempt << "," << c.cap;
    }
    EXPECT_EQ(sdk.world.logs().Count(engine::LogLevel::Warning), 0);
}

TEST_F(NetworkManagerTest, NegativeRetryCapWaitsASecondAndWarnsOncePerUnit) {
    ScriptedNetworkManager* manager = Make();
    EXPECT_EQ(manager->GetReloadTimeInterval(2, -1, "a"), 1.0f);
    EXPECT_EQ(manager->GetReloadTimeInterval(3, -1, "a"), 1.0f);
    EXPECT_EQ(sdk.world.logs().CountContaining("MaxRetryAttempts of 'a'"), 1);
    // The warning is remembered per unit, so "b" still gets its own after "a" has used up its one.
    manager->GetReloadTimeInterval(1, -2, "b");
    EXPECT_EQ(sdk.world.logs().CountContaining("MaxRetryAttempts of 'b'"), 1);
}

TEST_F(NetworkManagerTest, InitializationAnswersOnTheMainThreadOnce) {
    ScriptedNetworkManager* manager = Make();
    int calls = 0;
    manager->Initialize([&] { ++calls; });
    // A null callback is accepted and does not displace the first one, which still runs after the
    // answer.
    manager->Initialize(nullptr);
    EXPECT_EQ(manager->starts, 1) << "a start already in flight is not repeated";
    EXPECT_FALSE(manager->IsInitialized().has_value());
    EXPECT_TRUE(sdk.world.logs().Contains(engine::LogLevel::Info, "ScriptedManager: Initializing"));

    manager->Answer(true);
    EXPECT_EQ(manager->IsInitialized(), std::optional<bool>(true));
    EXPECT_TRUE(sdk.world.logs().Contains(engine::LogLevel::Info, "ScriptedManager: Initialization successed"));
    EXPECT_EQ(calls, 0) << "callbacks wait for the executor";
    sdk.world.Step();
    EXPECT_EQ(calls, 1);

    // After a success the new callback is posted without another network start. The count goes
    // from 1 to 2, not 3, so the earlier callback is not run again.
    manager->Initialize([&] { ++calls; });
    EXPECT_TRUE(sdk.world.logs().Contains(engine::LogLevel::Warning, "ScriptedManager: Was previously initialized"));
    EXPECT_EQ(calls, 1) << "not inside the call";
    sdk.world.Step();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(manager->starts, 1);
}

TEST_F(NetworkManagerTest, FailedStartMayBeTriedAgainAndCompletionWithoutCallbackPostsNothing) {
    ScriptedNetworkManager* manager = Make();
    manager->Initialize(nullptr);
    manager->Answer(false);
    EXPECT_EQ(manager->IsInitialized(), std::optional<bool>(false));
    EXPECT_TRUE(sdk.world.logs().Contains(engine::LogLevel::Info, "ScriptedManager: Initialization failed"));
    // Nothing was posted: a callback added afterwards still waits after a pass.
    bool ran = false;
    manager->OnInitialized().Add([&] { ran = true; });
    sdk.world.Step();
    EXPECT_FALSE(ran);

    // A failed answer reopens the way for a start, unlike one in flight or a success, so the count
    // reaches 2.
    manager->Initialize(nullptr);
    EXPECT_EQ(manager->starts, 2);
}

} // namespace
} // namespace sdktest
