#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/testing/World.h"
#include "sdk/core/SdkSettings.h"
#include "sdk/services/RemoteConfigDefaultSettings.h"

namespace {

// The shipped assets read without an error line and hold what the game needs.
TEST(SdkAssetsTest, TheShippedSettingsAndDefaultsRead) {
    engine::testing::World world;
    const auto* settings = engine::Resources::Load<Ovix::SdkSettings>("Ovix/SdkSettings");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(world.logs().Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(settings->BANNER_NETWORK, Ovix::AdNetwork::AppLovin);
    EXPECT_EQ(settings->NATIVE_NETWORK, Ovix::AdNetwork::None);
    EXPECT_FALSE(settings->UMP_DEBUG_GEO_ENABLE);
    EXPECT_TRUE(settings->UMP_TEST_DEVICES.empty());
    std::vector<std::string> names;
    for (const auto& unit : settings->APPLOVIN_AD_UNIT) names.push_back(unit.Name);
    for (const char* name : {"mrec_top", "mrec_bottom"}) EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    for (const auto& unit : settings->APPLOVIN_AD_UNIT) {
        if (unit.Name.starts_with("mrec")) {
            EXPECT_EQ(unit.Size, Ovix::AdUnitSize::MREC) << unit.Name;
        }
    }

    const auto* defaults = engine::Resources::Load<Ovix::RemoteConfigDefaultSettings>("Ovix/RemoteConfigDefaultSettings");
    ASSERT_NE(defaults, nullptr);
    EXPECT_EQ(world.logs().Count(engine::LogLevel::Error), 0);
    for (const auto& param : defaults->remoteDefaults) {
        EXPECT_NE(param.key, "ad_splash_load_time_out");
        EXPECT_FALSE(param.key.starts_with("ad_inter_active_")) << param.key;
    }
}

} // namespace
