#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/testing/World.h"
#include "sdk/core/SdkSettings.h"
#include "sdk/services/RemoteConfigDefaultSettings.h"
#include "sdk/services/RemoteConfigManager.h"
#include "tests/sdk/SdkTestSupport.h"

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

// Each remote key the ad facade, its rules and the widgets read, with the
// type and default its reader gives it. The shipped defaults must list the
// key with that type and value: a caller's default that differs shows
// through only when the key is missing.
TEST(SdkAssetsTest, TheShippedRemoteDefaultsGiveEachReadersDefault) {
    using Ovix::RemoteConfigManager;
    using Ovix::RemoteParamType;
    struct Row {
        std::string_view key;
        RemoteParamType type;
        std::string_view value;
    };
    const Row rows[] = {
        {"ad_banner_active", RemoteParamType::Boolean, "true"},
        {"ad_inters_active", RemoteParamType::Boolean, "true"},
        {"ad_openad_active", RemoteParamType::Boolean, "true"},
        {"ad_inters_step", RemoteParamType::Long, "0"},
        {"ad_inters_time_interval", RemoteParamType::Long, "0"},
        {"ad_inters_time_reduce_reward", RemoteParamType::Long, "0"},
        {"ad_inters_time_play_to_show", RemoteParamType::Long, "0"},
        {"ad_inters_time_first_open_to_show", RemoteParamType::Long, "0"},
        {"ad_splash_show_from_session", RemoteParamType::Long, "0"},
        {"ad_splash_type", RemoteParamType::Long, "0"},
        {"ad_openad_time_interval_show", RemoteParamType::Double, "0"},
        {"ad_break_active", RemoteParamType::Boolean, "true"},
        {"ad_break_time_show", RemoteParamType::Double, "-1"},
        {"ad_banner_collapsible_active", RemoteParamType::Boolean, "true"},
        {"ad_banner_coll_time_show", RemoteParamType::Double, "0"},
        {"ad_banner_coll_time_hide", RemoteParamType::Double, "0"},
        {"internet_checker_active", RemoteParamType::Boolean, "true"},
        {"app_age_consent_time_show_submit_btn", RemoteParamType::Double, "-1"},
        {"cf_other_games", RemoteParamType::String, ""},
        // The game's own two keys.
        {"app_age_consent_active", RemoteParamType::Boolean, "true"},
        {"level_show_ratting", RemoteParamType::Long, "1"},
    };

    std::string shipped;
    {
        engine::testing::World world;  // a fresh world reads the shipped assets
        shipped = engine::Files::ReadText(engine::Files::Join(engine::Application::assetsPath(),
                                                              "Ovix/RemoteConfigDefaultSettings.json"))
                      .value_or("");
    }
    sdktest::SdkWorld s(R"({"SDK_AUTO_INIT": false})", shipped);
    s.Build();
    const auto* defaults = engine::Resources::Load<Ovix::RemoteConfigDefaultSettings>("OvixTest/RemoteDefaults");
    ASSERT_NE(defaults, nullptr);

    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.key));
        const auto entry = std::find_if(defaults->remoteDefaults.begin(), defaults->remoteDefaults.end(),
                                        [&row](const Ovix::RemoteParam& param) { return param.key == row.key; });
        if (entry == defaults->remoteDefaults.end()) {
            ADD_FAILURE() << "not listed";
            continue;
        }
        EXPECT_EQ(entry->type, row.type);
        // The caller's default is a value no reader uses, so only the asset can answer.
        switch (row.type) {
            case RemoteParamType::Boolean: {
                const bool expected = row.value == "true";
                EXPECT_EQ(RemoteConfigManager::GetBoolean(row.key, !expected), expected);
                break;
            }
            case RemoteParamType::Long: EXPECT_EQ(RemoteConfigManager::GetLong(row.key, 99), std::stoll(std::string(row.value))); break;
            case RemoteParamType::Double:
                EXPECT_DOUBLE_EQ(RemoteConfigManager::GetDouble(row.key, 99.5), std::stod(std::string(row.value)));
                break;
            case RemoteParamType::String: EXPECT_EQ(RemoteConfigManager::GetString(row.key, "unset"), row.value); break;
        }
    }

    // Unlisted on purpose: the splash-ad time-out keeps its setting as the
    // default, and a placement's switch is on unless remote configuration
    // names it; for both the caller's default answers.
    EXPECT_DOUBLE_EQ(RemoteConfigManager::GetDouble("ad_splash_load_time_out", 99.5), 99.5);
    EXPECT_FALSE(RemoteConfigManager::GetBoolean("ad_inter_active_win", false));
}

} // namespace
