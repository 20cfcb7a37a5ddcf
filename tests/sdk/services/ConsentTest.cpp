/*
 * Runs GoogleUmpManager against a fake consent service, and LocalConsentClient against its
 * settings file. The fixture brings analytics up first, because the tests read the consent events
 * back from the analytics fake. A test sets the fake's status or answers, calls the manager, lets
 * the fake answer, and then steps the world, since an answer takes effect on the main thread only
 * in a step. ConsentEvents turns the recorded events into plain strings, so that names, parameters
 * and order are compared at once.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "sdk/services/AnalyticsManager.h"
#include "sdk/services/GoogleUmpManager.h"
#include "tests/sdk/SdkTestSupport.h"

namespace {

using engine::outside::ConsentStatus;
using engine::outside::DependencyStatus;
using Ovix::GoogleUmpManager;

class ConsentTest : public ::testing::Test {
protected:
    // The settings are a constructor argument so that a derived fixture can change them before
    // SetUp calls Build. The argument replaces the whole JSON text, so a derived fixture has to
    // repeat SDK_AUTO_INIT.
    explicit ConsentTest(const std::string& settings = R"({"SDK_AUTO_INIT": false})") : s(settings) {}

    void SetUp() override {
        s.Build();
        // The answer is arranged before Initialize asks for it, and the step after it lets the
        // main thread take the answer in.
        s.analytics->AnswerAutomatically(DependencyStatus::Available);
        s.sdk.analyticsManager->Initialize(nullptr);
        s.world.Step();
    }

    // The event names and their "status"/"message" texts, after the session start.
    std::vector<std::string> ConsentEvents() const {
        std::vector<std::string> out;
        for (const auto& event : s.analytics->events()) {
            if (!event.name.starts_with("ump_")) continue;
            std::string text = event.name;
            // std::get throws when the value is not a string, so a consent event with a numeric
            // parameter fails the test instead of being skipped.
            for (const auto& p : event.parameters) text += " " + p.name + "=" + std::get<std::string>(p.value);
            out.push_back(text);
        }
        return out;
    }

    sdktest::SdkWorld s;
};

class ConsentDebugGeoTest : public ConsentTest {
protected:
    ConsentDebugGeoTest()
        : ConsentTest(R"({"SDK_AUTO_INIT": false, "UMP_DEBUG_GEO_ENABLE": true, "UMP_TEST_DEVICES": ["hash-1"]})") {}
};

TEST_F(ConsentDebugGeoTest, TheDebugGeographyCarriesTheTestDevices) {
    s.sdk.googleUmpManager->UpdateConsentStatus(nullptr);
    // ASSERT and not EXPECT, because the next line indexes the list and may not do so when it is
    // empty.
    ASSERT_EQ(s.consent->requests().size(), 1u);
    const engine::outside::ConsentRequestParameters request = s.consent->requests()[0];
    EXPECT_FALSE(request.tagForUnderAgeOfConsent);
    ASSERT_TRUE(request.debugSettings.has_value());
    EXPECT_EQ(request.debugSettings->debugGeography, "EEA");
    EXPECT_EQ(request.debugSettings->testDeviceHashedIds, std::vector<std::string>{"hash-1"});
}

TEST_F(ConsentTest, WithoutTheDebugSwitchNoDebugSettingsGo) {
    s.sdk.googleUmpManager->UpdateConsentStatus(nullptr);
    ASSERT_EQ(s.consent->requests().size(), 1u);
    EXPECT_FALSE(s.consent->requests()[0].debugSettings.has_value());
}

TEST_F(ConsentTest, OnlyATrueAnswerIsCached) {
    // The first call takes false, which is not cached, so the second call asks again and takes
    // true. The third call is answered from the cache and leaves the last false in the script,
    // which ClientCanRequestAds then takes.
    s.consent->ScriptCanRequestAds({false, true, false});
    EXPECT_FALSE(GoogleUmpManager::CanRequestAds());
    EXPECT_TRUE(GoogleUmpManager::CanRequestAds());
    EXPECT_TRUE(GoogleUmpManager::CanRequestAds());
    EXPECT_FALSE(GoogleUmpManager::ClientCanRequestAds());
}

TEST_F(ConsentTest, AFormErrorEndsTheStepButTheClientKeepsItsOwnAnswer) {
    s.consent->SetStatus(ConsentStatus::Required);
    s.consent->ScriptCanRequestAds({false});
    s.sdk.googleUmpManager->LoadShowConsent();
    EXPECT_FALSE(GoogleUmpManager::CanRequestAds());
    // The form is answered on another thread, as the last check of this test shows, so the manager
    // still says false until the step below.
    ASSERT_TRUE(s.consent->AnswerForm(std::string("boom")));
    EXPECT_FALSE(GoogleUmpManager::CanRequestAds());  // the answer waits for the main thread
    s.world.Step();
    EXPECT_EQ(ConsentEvents(), (std::vector<std::string>{"ump_loadshow", "ump_loadshow_failed status=Required message=boom"}));
    // After the error the manager allows ad requests although the client itself still refuses
    // them, so the two answers have to be asked for separately.
    EXPECT_TRUE(GoogleUmpManager::CanRequestAds());
    EXPECT_FALSE(GoogleUmpManager::ClientCanRequestAds());
    ASSERT_EQ(s.consent->answerThreads().size(), 1u);
    EXPECT_NE(s.consent->answerThreads()[0], std::this_thread::get_id());
}

TEST_F(ConsentTest, TheCallerHearsOfAnUpdateBeforeItsEventIsLogged) {
    s.consent->SetStatus(ConsentStatus::Obtained);
    std::vector<std::string> seenByCaller;
    std::thread::id callerThread;
    s.sdk.googleUmpManager->UpdateConsentStatus([&] {
        // The snapshot is taken inside the callback. It holds "ump_update" but not the failure
        // event, which proves that the caller is told first and the event is logged afterwards.
        seenByCaller = ConsentEvents();
        callerThread = std::this_thread::get_id();
    });
    s.consent->AnswerUpdate(std::string("offline"));
    s.world.Step();
    EXPECT_EQ(seenByCaller, std::vector<std::string>{"ump_update"});
    EXPECT_EQ(callerThread, std::this_thread::get_id());
    EXPECT_EQ(ConsentEvents(), (std::vector<std::string>{"ump_update", "ump_update_failed status=Obtained message=offline"}));

    // A second update on the same manager, now without a callback and without an error. The
    // earlier events are still in the list, so only the last one is compared.
    s.sdk.googleUmpManager->UpdateConsentStatus(nullptr);
    s.consent->AnswerUpdate();
    s.world.Step();
    EXPECT_EQ(ConsentEvents().back(), "ump_update_success status=Obtained");
}

TEST_F(ConsentTest, PrivacyOptionsFormAndItsRequirement) {
    EXPECT_FALSE(s.sdk.googleUmpManager->IsNeedEnablePrivacyButton());
    s.consent->SetPrivacyOptionsRequirement(engine::outside::PrivacyOptionsRequirementStatus::Required);
    EXPECT_TRUE(s.sdk.googleUmpManager->IsNeedEnablePrivacyButton());
    // The outer optional tells whether the callback ran and the inner one holds its error. A
    // callback without an error would still fill the outer one, so the two cases stay apart.
    std::optional<std::optional<std::string>> result;
    s.sdk.googleUmpManager->ShowPrivacyOptionsForm([&](const std::optional<std::string>& error) { result = error; });
    s.consent->AnswerPrivacyForm(std::string("closed"));
    s.world.Step();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, "closed");
}

TEST(LocalConsentClientTest, AnswersFromItsSettingsFile) {
    engine::testing::World world;
    auto ask = [&](engine::outside::LocalConsentClient& client) {
        bool answered = false;
        // The callback writes to a local of this lambda, so the loop below may not be left before
        // the callback has run.
        client.Update({}, [&](const engine::outside::ConsentError&) { answered = true; });
        while (!answered) world.Step();
    };
    {
        engine::outside::LocalConsentClient client;
        ask(client);
        EXPECT_EQ(client.consentStatus(), ConsentStatus::NotRequired);
        EXPECT_TRUE(client.CanRequestAds());
    }
    {
        // The stream is a temporary that closes at the end of this statement, so the text is in
        // the file before the client below is made. In the consent area the status starts as
        // Required, and it becomes Obtained once the form is dismissed with consent.
        std::ofstream(engine::outside::LocalConsentClient::FilePath()) << R"({"inConsentArea": true, "formConsents": true})";
        engine::outside::LocalConsentClient client;
        ask(client);
        EXPECT_EQ(client.consentStatus(), ConsentStatus::Required);
        EXPECT_FALSE(client.CanRequestAds());
        bool dismissed = false;
        client.LoadAndShowConsentFormIfRequired([&](const engine::outside::ConsentError&) { dismissed = true; });
        while (!dismissed) world.Step();
        EXPECT_EQ(client.consentStatus(), ConsentStatus::Obtained);
        EXPECT_TRUE(client.CanRequestAds());
    }
    {
        // A file that cannot be parsed gives the same status as no file, but leaves an error line
        // that names it.
        std::ofstream(engine::outside::LocalConsentClient::FilePath()) << "{oops";
        engine::outside::LocalConsentClient client;
        ask(client);
        EXPECT_EQ(client.consentStatus(), ConsentStatus::NotRequired);
        EXPECT_TRUE(world.logs().Contains(engine::LogLevel::Error, "consent.json"));
    }
}

} // namespace
