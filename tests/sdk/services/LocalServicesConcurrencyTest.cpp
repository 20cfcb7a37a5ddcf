/*
 * Checks that BuildSdkObjects alone brings analytics, consent and remote config up from two JSON
 * assets, with no answer scripted by the test. It polls against a wall-clock deadline and not a
 * number of frames, because the worker threads answer in real time.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/outside/RemoteConfigService.h"
#include "engine/testing/World.h"
#include "sdk/ads/AdsManager.h"
#include "sdk/services/AnalyticsManager.h"
#include "sdk/services/GoogleUmpManager.h"
#include "sdk/services/RemoteConfigManager.h"
#include "sdk/templates/SdkObjects.h"

namespace {

// The whole start-up on the local stand-ins, whose answers come from their
// own worker threads while the main thread runs frames.
TEST(LocalServicesConcurrency, TheSdkStartsOnTheLocalStandIns) {
    engine::testing::World world;
    engine::outside::LocalRemoteConfigService::SetFetchDelaySeconds(0.01f);
    world.WriteAsset("OvixTest/SdkSettings.json", R"({"SDK_AUTO_UMP": true})");
    world.WriteAsset("OvixTest/RemoteDefaults.json", R"({"remoteDefaults": [{"key": "k", "type": "Long", "value": "4"}]})");
    // Both assets are written before this call, which takes their paths without the ".json"
    // ending.
    Ovix::BuildSdkObjects({.settingsPath = "OvixTest/SdkSettings", .remoteDefaultsPath = "OvixTest/RemoteDefaults"});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // IsInitialized is empty until the cycle ends and then holds true or false, so a failed start
    // ends the loop as well. The deadline keeps a lost answer from hanging the test.
    while (!Ovix::RemoteConfigManager::IsInitialized().has_value() && std::chrono::steady_clock::now() < deadline) {
        world.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    world.Step();
    EXPECT_EQ(Ovix::AnalyticsManager::IsInitialized(), true);
    EXPECT_EQ(Ovix::RemoteConfigManager::IsInitialized(), true);
    EXPECT_TRUE(Ovix::GoogleUmpManager::CanRequestAds());  // outside the consent area
    EXPECT_EQ(Ovix::RemoteConfigManager::GetLong("k"), 4);
    EXPECT_TRUE(world.logs().Contains("[SDK] RemoteConfig: Initialization succeeded"));
}

} // namespace
