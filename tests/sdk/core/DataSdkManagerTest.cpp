/*
 * Checks how a settings asset and the stored preferences reach the static accessors of
 * DataSdkManager. Wake writes the JSON, loads it and hands it to a new manager before that manager
 * becomes active. EndRun destroys the manager but keeps the world, so Wake, EndRun, Wake acts out
 * two runs of the app on the same stored data.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Prefs.h"
#include "engine/scenes/Prefabs.h"
#include "engine/testing/World.h"
#include "sdk/core/DataSdkManager.h"
#include "sdk/widgets/SplashLoadingLite.h"

namespace {

using Ovix::DataSdkManager;

engine::GameObject* BuildLiteOverlay() {
    engine::GameObject* root = engine::GameObject::Create("LiteOverlay");
    root->AddComponent<Ovix::SplashLoadingLite>();
    return root;
}
// Registers the builder under the path that the last test names as its template in the settings.
ENGINE_PREFAB("OvixTest/LiteOverlay", BuildLiteOverlay);

class DataSdkManagerTest : public ::testing::Test {
protected:
    // Wakes a manager on the settings file written under the world's assets.
    // Each call writes a settings asset of its own (loaded assets are cached by path).
    DataSdkManager* Wake(const std::string& settingsJson) {
        // The file is written with its extension but loaded without it: the first call writes
        // OvixTest/Settings1.json and loads OvixTest/Settings1.
        const std::string name = "OvixTest/Settings" + std::to_string(++_assets);
        world.WriteAsset(name + ".json", settingsJson);
        engine::GameObject* object = engine::GameObject::Create("DataSdkManager");
        // Keeps the component from waking as soon as it is added. Otherwise it would wake before
        // sdkSettings is assigned, without the settings the test wrote.
        object->SetActive(false);
        auto* manager = object->AddComponent<DataSdkManager>();
        manager->sdkSettings = engine::Resources::Load<Ovix::SdkSettings>(name);
        object->SetActive(true);
        return manager;
    }
    // A later run of the app on the same data folder.
    void EndRun() {
        // With no live manager there is nothing to destroy, and only the step is run.
        if (DataSdkManager* manager = DataSdkManager::Instance()) engine::Object::DestroyImmediate(manager->gameObject());
        world.Step();
    }

    engine::testing::World world;

private:
    int _assets = 0;
};

TEST_F(DataSdkManagerTest, TheFirstOpenStoresAUserIdThatALaterRunKeeps) {
    DataSdkManager* first = Wake("{}");
    EXPECT_TRUE(DataSdkManager::IsFirstOpen());
    const std::string id = engine::Prefs::GetString("ov_user_id");
    // The id is 32 uppercase hexadecimal digits with no dashes.
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789ABCDEF"), std::string::npos) << id;

    EXPECT_EQ(first, DataSdkManager::Instance());
    // The preferences survive this, so the id compared below is the one stored by the first run.
    EndRun();
    Wake("{}");
    EXPECT_FALSE(DataSdkManager::IsFirstOpen());
    EXPECT_EQ(engine::Prefs::GetString("ov_user_id"), id);
}

TEST_F(DataSdkManagerTest, SettingsAreReadFromTheAssetWithTheirDefaults) {
    EXPECT_TRUE(DataSdkManager::IsSdkAutoInit());  // before any wake: a fresh asset's values
    // Some keys are given and others left out, so one wake shows both parsed values and defaults.
    // The timeout of 9 is below the accepted minimum and reads as 1800.
    Wake(R"({"SESSION_TIME_OUT": 9, "BANNER_NETWORK": "AppLovin", "BANNER_COVER_COLOR": "#FF0000",
             "UMP_TEST_DEVICES": ["a", "b"], "APPLOVIN_AD_UNIT": [{"Name": "mrec_top", "Type": "Banner", "Size": "MREC"}]})");
    EXPECT_EQ(DataSdkManager::Analytics::SessionTimeOut(), 1800);
    EXPECT_EQ(DataSdkManager::IaaSettings::BannerNetwork(), Ovix::AdNetwork::AppLovin);
    EXPECT_EQ(DataSdkManager::IaaSettings::IntersNetwork(), Ovix::AdNetwork::None);
    EXPECT_FLOAT_EQ(DataSdkManager::IaaSettings::BannerCoverColor().r, 1.0f);
    // The JSON does not set this colour, so the value is the default of the settings type.
    EXPECT_FLOAT_EQ(DataSdkManager::IaaSettings::BannerCollAdIcColor().g, 0.2301886f);
    EXPECT_EQ(DataSdkManager::IaaSettings::OverlayCanvasOrder(), 500);
    EXPECT_EQ(DataSdkManager::UmpSettings::TestDevices(), (std::vector<std::string>{"a", "b"}));
    ASSERT_EQ(DataSdkManager::Applovin::AdUnits().size(), 1u);
    const Ovix::AdUnitConfig unit = DataSdkManager::Applovin::AdUnits()[0];
    EXPECT_EQ(unit.Size, Ovix::AdUnitSize::MREC);
    // Defaults also apply inside list entries: the unit's JSON has no such key, yet it reads true.
    EXPECT_TRUE(unit.IsAutoOptimizePos);
    EXPECT_TRUE(DataSdkManager::Admob::AdUnits().empty());
}

TEST_F(DataSdkManagerTest, SessionTimeOutBelowTenReadsAsHalfAnHour) {
    // Covers both sides of the limit: 10 is kept as it is, while 9 and 0 become 1800 seconds.
    for (const auto& [setting, expected] : {std::pair{9, 1800}, std::pair{10, 10}, std::pair{0, 1800}}) {
        Wake("{\"SESSION_TIME_OUT\": " + std::to_string(setting) + "}");
        EXPECT_EQ(DataSdkManager::Analytics::SessionTimeOut(), expected) << setting;
        // Ends the run inside the loop so that the next pass wakes a manager with its own
        // settings.
        EndRun();
    }
}

TEST_F(DataSdkManagerTest, UserDataCountersAndTheAgeMark) {
    Wake("{}");
    EXPECT_EQ(DataSdkManager::UserData::SessionCount(), 0);
    DataSdkManager::UserData::SetAdTotal(4);
    EXPECT_EQ(engine::Prefs::GetInt("ov_prop_ad_total"), 4);
    // The mark is not a plain nonzero test: a stored 2 reads as false, while the 1 written by the
    // setter reads as true.
    engine::Prefs::SetInt("ov_age_consent_submited", 2);
    EXPECT_FALSE(DataSdkManager::UserData::IsAgeConsentSubmited());
    DataSdkManager::UserData::SetIsAgeConsentSubmited(true);
    EXPECT_EQ(engine::Prefs::GetInt("ov_age_consent_submited"), 1);
    EXPECT_TRUE(DataSdkManager::UserData::IsAgeConsentSubmited());
}

TEST_F(DataSdkManagerTest, TheLiteOverlayIsMadeOnceFromItsTemplate) {
    // Without a template path, preloading makes nothing and the accessor stays null.
    Wake("{}");
    DataSdkManager::PreloadTemplateResources();
    EXPECT_EQ(DataSdkManager::IaaSettings::LiteSplashLoading(), nullptr);
    EndRun();

    DataSdkManager* manager = Wake(R"({"SPLASH_LOADING_LITE_TEMPLATE": "OvixTest/LiteOverlay"})");
    DataSdkManager::PreloadTemplateResources();
    Ovix::SplashLoadingLite* overlay = DataSdkManager::IaaSettings::LiteSplashLoading();
    ASSERT_NE(overlay, nullptr);
    // A repeated preload must keep the existing overlay. The same pointer and a single component
    // under the manager show that no second copy was made.
    DataSdkManager::PreloadTemplateResources();
    EXPECT_EQ(DataSdkManager::IaaSettings::LiteSplashLoading(), overlay);
    // The overlay hides itself when it wakes, so the search includes inactive objects.
    EXPECT_EQ(manager->GetComponentsInChildren<Ovix::SplashLoadingLite>(true).size(), 1u);
    // The overlay is parented to the manager, which is also why the search from the manager finds
    // it.
    EXPECT_EQ(overlay->transform()->parent(), manager->transform());
}

} // namespace
