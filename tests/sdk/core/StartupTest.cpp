/*
 * Drives the SDK's start-up in a simulated world and judges it by the log lines, the scripted
 * consent client and the singletons. The three fixtures differ only in the settings JSON, which
 * turns automatic start and the consent step on or off. Every test calls Build before it steps a
 * frame, and any scripted consent reply is set before Build. Time then moves only through Step,
 * one consent wait per frame, so the tests count frames instead of sleeping.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scenes/BuildList.h"
#include "engine/scenes/SceneManager.h"
#include "sdk/ads/AdsManager.h"
#include "sdk/core/DataSdkManager.h"
#include "sdk/core/MainThreadExecutor.h"
#include "sdk/core/OvixSDK.h"
#include "sdk/services/AnalyticsManager.h"
#include "sdk/services/AppTrackingManager.h"
#include "sdk/services/FacebookManager.h"
#include "sdk/services/GoogleUmpManager.h"
#include "sdk/services/RemoteConfigManager.h"
#include "tests/sdk/SdkTestSupport.h"

namespace {

ENGINE_SCENE(7, "OvixTestOtherScene", [] { engine::GameObject::Create("SceneContent"); });

// Each frame lasts one consent wait, so frames count waits.
class StartupTest : public ::testing::Test {
protected:
    // The list of remote defaults is empty, so these tests do not depend on the values the game
    // ships.
    explicit StartupTest(const std::string& settings)
        : s(settings, R"({"remoteDefaults": []})", Ovix::OvixSDK::kConsentWaitStep) {}

    // The analytics line stands for all services, as it is the first of the three start lines that
    // the ordering test compares.
    bool ServicesStarted() const { return s.world.logs().Contains("[SDK] AnalyticsManager: Initializing"); }
    int StartCount() const { return s.world.logs().CountContaining("[SDK] AnalyticsManager: Initializing"); }

    // Index of the first log line holding `text`, or -1.
    int LineOf(std::string_view text) const {
        const auto entries = s.world.logs().Entries();
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].message.find(text) != std::string::npos) return static_cast<int>(i);
        // The index doubles as a point in time, since a smaller one was logged earlier. -1 would
        // pass as earliest, so a caller must rule it out.
        return -1;
    }

    // Mutable lets the const helpers above reach the log through the world, whether or not its
    // accessors are const.
    mutable sdktest::SdkWorld s;
};

class StartupWithoutConsentTest : public StartupTest {
protected:
    StartupWithoutConsentTest() : StartupTest(R"({"SDK_AUTO_UMP": false})") {}
};

class StartupWithConsentTest : public StartupTest {
protected:
    StartupWithConsentTest() : StartupTest(R"({"SDK_AUTO_UMP": true})") {}
};

class StartupOnDemandTest : public StartupTest {
protected:
    StartupOnDemandTest() : StartupTest(R"({"SDK_AUTO_INIT": false, "SDK_AUTO_UMP": false})") {}
};

TEST_F(StartupWithoutConsentTest, EveryServiceStartsInOrderInTheStartFrame) {
    s.Build();
    s.world.Step();
    EXPECT_TRUE(s.consent->requests().empty());
    const int analytics = LineOf("AnalyticsManager: Initializing");
    const int remote = LineOf("RemoteConfig: Initializing");
    const int ads = LineOf("AdsManager: Initializing");
    // Only the first index needs this check: once it is 0 or more, the two less-than checks below
    // also fail for a missing line.
    ASSERT_GE(analytics, 0);
    EXPECT_LT(analytics, remote);
    EXPECT_LT(remote, ads);
    EXPECT_EQ(Ovix::FacebookManager::Instance()->IsInitialized, false);
    // The facade's start-up task waits for the networks: not decided yet.
    EXPECT_FALSE(Ovix::AdsManager::IsInitialized().has_value());
}

TEST_F(StartupWithConsentTest, AnUnansweredUpdateIsWaitedForAHundredWaitsThenTheFormIsAsked) {
    s.consent->ScriptCanRequestAds({false});
    s.Build();
    s.world.Step();  // the start frame: the update is asked for, the first wait begins
    ASSERT_EQ(s.consent->requests().size(), 1u);
    // The start frame only begins the first wait, so this leaves one wait unfinished and the next
    // single step ends it.
    s.world.Step(Ovix::OvixSDK::kMaxConsentWaits - 1);
    EXPECT_FALSE(ServicesStarted());
    s.world.Step();
    EXPECT_TRUE(ServicesStarted());
    EXPECT_EQ(s.consent->formsRequested(), 1);
}

TEST_F(StartupWithConsentTest, NoFormWhenTheClientAlreadyAllowsAds) {
    s.consent->ScriptCanRequestAds({true});
    s.Build();
    // The update is never answered here either, so the waits run out in full: the start frame plus
    // one frame for each wait. Only the scripted reply differs from the test above, and it alone
    // decides about the form.
    s.world.Step(Ovix::OvixSDK::kMaxConsentWaits + 1);
    EXPECT_TRUE(ServicesStarted());
    EXPECT_EQ(s.consent->formsRequested(), 0);
}

TEST_F(StartupWithConsentTest, AnAnswerLetsTheTaskGoOnAtTheNextCheck) {
    s.Build();
    s.world.Step(3);  // the start frame and two waits: 0.10 s
    EXPECT_FALSE(ServicesStarted());
    s.consent->AnswerUpdate();  // at about 0.12 s
    s.world.Step();              // the third wait ends and the check passes
    EXPECT_TRUE(ServicesStarted());
}

TEST_F(StartupWithConsentTest, WaitsStandStillWhileTheGameIsPaused) {
    s.Build();
    s.world.SetTimeScale(0);
    s.world.Step(Ovix::OvixSDK::kMaxConsentWaits * 2);
    EXPECT_FALSE(ServicesStarted());
    s.world.SetTimeScale(1);
    // The start frame fell into the paused stretch and no wait ended there, so the whole number of
    // waits is still ahead.
    s.world.Step(Ovix::OvixSDK::kMaxConsentWaits);
    EXPECT_TRUE(ServicesStarted());
}

TEST_F(StartupOnDemandTest, NothingStartsUntilAsked) {
    Ovix::SdkObjects& sdk = s.Build();
    s.world.Step(5);
    EXPECT_FALSE(ServicesStarted());
    // No frame is stepped between this call and the check, so the services must start inside the
    // call itself.
    sdk.ovixSdk->InitSDK();
    EXPECT_TRUE(ServicesStarted());
}

TEST_F(StartupWithoutConsentTest, TheSdkObjectsSurviveASceneLoadAndStartOnce) {
    Ovix::SdkObjects& sdk = s.Build();
    s.world.Step();
    engine::GameObject* duplicate = engine::GameObject::Create("SecondAnalytics");
    // A second manager must be gone one frame later, without opening a second session or replacing
    // the first instance.
    duplicate->AddComponent<Ovix::AnalyticsManager>();
    s.world.Step();
    EXPECT_EQ(Ovix::DataSdkManager::UserData::SessionCount(), 1);
    EXPECT_EQ(engine::Object::FindObjectsOfType<Ovix::AnalyticsManager>().size(), 1u);

    engine::SceneManager::LoadScene("OvixTestOtherScene");
    s.world.Step(3);
    EXPECT_NE(engine::GameObject::Find("SceneContent"), nullptr);
    // Comparing with the pointers from Build shows that the same objects live on. A manager
    // created anew by the scene load would also give a non-null Instance.
    EXPECT_EQ(Ovix::AnalyticsManager::Instance(), sdk.analyticsManager);
    EXPECT_EQ(Ovix::DataSdkManager::Instance(), sdk.dataSdkManager);
    EXPECT_EQ(Ovix::MainThreadExecutor::Instance(), sdk.mainThreadExecutor);
    EXPECT_EQ(Ovix::OvixSDK::Instance(), sdk.ovixSdk);
    EXPECT_EQ(Ovix::RemoteConfigManager::Instance(), sdk.remoteConfigManager);
    EXPECT_EQ(Ovix::GoogleUmpManager::Instance(), sdk.googleUmpManager);
    EXPECT_EQ(Ovix::AppTrackingManager::Instance(), sdk.appTrackingManager);
    EXPECT_EQ(Ovix::FacebookManager::Instance(), sdk.facebookManager);
    EXPECT_EQ(Ovix::AdsManager::Instance(), sdk.adsManager);
    EXPECT_NE(engine::GameObject::Find("AnalyticsManager"), nullptr);
    EXPECT_EQ(StartCount(), 1);
    EXPECT_EQ(Ovix::DataSdkManager::UserData::SessionCount(), 1);
}

} // namespace
