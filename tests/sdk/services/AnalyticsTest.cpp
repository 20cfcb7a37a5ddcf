/*
 * Follows analytics events from the manager's static calls to a scripted service. Events are held
 * until the service has answered and a frame has carried that answer to the main thread; then the
 * start callbacks run and the held events follow in order. The fixture runs the start frame, so
 * its tests begin with a session event already held. Each then calls Initialize and picks the
 * service's answer, by hand or automatically. Two tests work without the fixture, on text trimming
 * and on the local service's file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/Prefs.h"
#include "engine/testing/FakeNetwork.h"
#include "sdk/core/DataSdkManager.h"
#include "sdk/services/AnalyticsManager.h"
#include "sdk/services/FirebaseManager.h"
#include "tests/sdk/SdkTestSupport.h"

namespace {

using engine::LogLevel;
using engine::outside::AnalyticsParameter;
using engine::outside::DependencyStatus;
using Ovix::AnalyticsManager;
using Ovix::FirebaseManager;
using Ovix::ParamDictionary;

// Keeps order and repeats, so comparing the result with a list proves both the sequence and that
// nothing was sent twice, while unrelated events drop out.
std::vector<std::string> Only(const std::vector<std::string>& names, const std::vector<std::string>& wanted) {
    std::vector<std::string> kept;
    for (const auto& name : names)
        if (std::find(wanted.begin(), wanted.end(), name) != wanted.end()) kept.push_back(name);
    return kept;
}

class AnalyticsTest : public ::testing::Test {
protected:
    AnalyticsTest() {
        s.Build();
        s.world.Step();  // the start frame: the session event is held
    }
    sdktest::SdkWorld s;
};

TEST_F(AnalyticsTest, HeldEventsKeepTheirNumbersAndTheirPlaceBehindTheCallbacks) {
    AnalyticsManager::LogEvent("E1", ParamDictionary{{"count", 5}}, true, std::nullopt, std::nullopt, true);
    AnalyticsManager::LogEvent("E2", "name", std::string("x"));
    AnalyticsManager::LogAdRevenue(0.25, "USD", Ovix::AdNetwork::AppLovin, "src", "unit", "Banner", "home", "VN", true, false);
    // E0 is logged from the start callback, which runs before the held events are released. It
    // therefore overtakes E1 and E2, although they were logged earlier.
    s.sdk.analyticsManager->Initialize([] { AnalyticsManager::LogEvent("E0", ParamDictionary{}); });
    ASSERT_TRUE(s.analytics->AnswerDependencies(DependencyStatus::Available));
    // The service's thread has answered; the main thread has not seen it yet.
    AnalyticsManager::LogEvent("E3", ParamDictionary{});
    EXPECT_TRUE(s.analytics->events().empty());
    // This frame brings the answer to the main thread. E3 was logged after the answer but before
    // this frame, so it must queue behind E2 and not go straight out.
    s.world.Step();

    EXPECT_EQ(Only(s.SentNames(), {"E0", "E1", "E2", "E3"}), (std::vector<std::string>{"E0", "E1", "E2", "E3"}));
    // The filtered list leaves out the session event held since the start frame; this check shows
    // that E0 precedes that one as well.
    EXPECT_EQ(s.SentNames().front(), "E0");
    for (const auto& event : s.analytics->events()) {
        if (event.name == "E1") {
            ASSERT_EQ(event.parameters.size(), 1u);
            // std::get throws when the variant holds another type, so this also proves that the
            // number stayed an integer while it was held.
            EXPECT_EQ(std::get<std::int64_t>(event.parameters[0].value), 5);
        }
        if (event.name == "ad_impression") {
            ASSERT_EQ(event.parameters.size(), 6u);
            EXPECT_EQ(std::get<std::string>(event.parameters[0].value), "AppLovin");
            EXPECT_EQ(event.parameters[5].name, "value");
            EXPECT_DOUBLE_EQ(std::get<double>(event.parameters[5].value), 0.25);
        }
    }
    EXPECT_TRUE(s.analytics->uncaughtExceptionsFatal());
    EXPECT_EQ(AnalyticsManager::IsInitialized(), true);
    EXPECT_TRUE(s.world.logs().Contains("[SDK] AnalyticsManager: Initialized - True False"));
}

TEST_F(AnalyticsTest, TheHundredAndFirstHeldEventIsDropped) {
    // The session event from the start frame takes one place, so 99 more fill the queue to 100 and
    // the next one is refused. The newest event is lost, not the oldest.
    for (int i = 1; i < 100; ++i) AnalyticsManager::LogEvent("held_" + std::to_string(i), ParamDictionary{});
    AnalyticsManager::LogEvent("dropped", ParamDictionary{});
    EXPECT_TRUE(s.world.logs().Contains(LogLevel::Warning,
                                        "[SDK] FirebaseManager:LogEvent: QueuedEvents has reached the limit of 100"));
    s.sdk.analyticsManager->Initialize(nullptr);
    s.analytics->AnswerDependencies(DependencyStatus::Available);
    s.world.Step();
    const auto sent = s.SentNames();
    ASSERT_EQ(sent.size(), 100u);
    EXPECT_EQ(sent[0], "app_sesion_start");
    // The session event sits at index 0, so each index matches the number in the name.
    for (int i = 1; i < 100; ++i) EXPECT_EQ(sent[i], "held_" + std::to_string(i));
}

TEST_F(AnalyticsTest, RoutingFlagsDecideWhatTheServiceGets) {
    s.analytics->AnswerAutomatically(DependencyStatus::Available);
    s.sdk.analyticsManager->Initialize(nullptr);
    s.world.Step();
    struct Case {
        bool all;
        std::optional<bool> firebase;
        bool sent;
    };
    // The second flag wins whenever it has a value: {false, true} is sent and {true, false} is
    // not. Without a value the first flag decides.
    const Case cases[] = {{true, std::nullopt, true}, {true, true, true},  {true, false, false},
                          {false, std::nullopt, false}, {false, true, true}, {false, false, false}};
    for (const Case& c : cases) {
        // Earlier events, such as the session start, are already in the list, so only the growth
        // counts. No frame is stepped, as a ready service gets its events at once.
        const size_t before = s.analytics->events().size();
        AnalyticsManager::LogEvent("routed", ParamDictionary{}, c.all, c.firebase);
        EXPECT_EQ(s.analytics->events().size() - before, c.sent ? 1u : 0u) << c.all << " " << c.firebase.value_or(-1);
    }
}

TEST(FirebaseManagerTest, TrimParamValueCutsLongTextsToSixtyFour) {
    const std::string seventy(70, 'a');
    // 65 characters pass whole, while 70 are cut to 64: the length that triggers the cut is not
    // the length that is kept.
    EXPECT_EQ(FirebaseManager::TrimParamValue(std::string(65, 'b')), std::string(65, 'b'));
    EXPECT_EQ(FirebaseManager::TrimParamValue(seventy), std::string(64, 'a'));
    // Spaces go before the cut. Cutting "  " plus 70 letters first would leave only 62 letters.
    EXPECT_EQ(FirebaseManager::TrimParamValue("  " + seventy), std::string(64, 'a'));
    // The length is measured after trimming: 66 characters shrink to 60, so nothing is cut.
    EXPECT_EQ(FirebaseManager::TrimParamValue("      " + std::string(60, 'c')), std::string(60, 'c'));
    EXPECT_EQ(FirebaseManager::TrimParamValue(""), "");
}

TEST_F(AnalyticsTest, AFailedServiceStillEndsAnalyticsStartAndRefusesProperties) {
    s.sdk.analyticsManager->Initialize(nullptr);
    s.analytics->AnswerDependencies(DependencyStatus::UnavailableMissing);
    s.world.Step();
    EXPECT_TRUE(s.world.logs().Contains(LogLevel::Error,
                                        "[SDK] FirebaseManager: Could not resolve all Firebase dependencies: UnavailableMissing"));
    // Initialized here means that start-up has finished, not that the service works. A failed
    // service must still end it, or whatever waits for analytics would wait on.
    EXPECT_EQ(AnalyticsManager::IsInitialized(), true);
    // The first word follows the service's outcome: it is True in the test with an available
    // service.
    EXPECT_TRUE(s.world.logs().Contains("[SDK] AnalyticsManager: Initialized - False False"));
    AnalyticsManager::SetFirebaseProperty("k", "v");
    EXPECT_TRUE(s.world.logs().Contains(LogLevel::Error,
                                        "[SDK] FirebaseManager:SetProperty: {k:v} was failed:  Firebase is not Initialized"));
    // The session event held since the start frame is not delivered either.
    EXPECT_TRUE(s.analytics->events().empty());
    EXPECT_TRUE(s.analytics->userProperties().empty());
}

TEST_F(AnalyticsTest, SessionsCountLongBackgroundStaysAndLowMemoryTellsThePause) {
    engine::testing::FakeNetwork network(engine::NetworkReachability::NotReachable);
    s.analytics->AnswerAutomatically(DependencyStatus::Available);
    s.sdk.analyticsManager->Initialize(nullptr);
    s.world.Step();
    EXPECT_EQ(Ovix::DataSdkManager::UserData::SessionCount(), 1);

    s.world.RaiseLowMemory();
    s.world.RaisePause(true);
    // 1800 seconds in the background still belong to the same session; only a longer stay, 1801
    // below, opens a new one.
    s.world.StepFrame(1800.0f);
    s.world.RaisePause(false);
    EXPECT_EQ(Ovix::DataSdkManager::UserData::SessionCount(), 1);
    s.world.RaisePause(true);
    s.world.StepFrame(1801.0f);
    s.world.RaisePause(false);
    EXPECT_EQ(Ovix::DataSdkManager::UserData::SessionCount(), 2);

    const auto events = s.analytics->events();
    std::vector<std::string> texts;
    for (const auto& e : events) {
        std::string text = e.name;
        // Each parameter is read as text, so a numeric one, even the count or the duration, would
        // throw here.
        for (const AnalyticsParameter& p : e.parameters) text += " " + p.name + "=" + std::get<std::string>(p.value);
        texts.push_back(text);
    }
    // The start frame ran on the machine's own network.
    EXPECT_TRUE(texts.front() == "app_sesion_start status=network_on count=1" ||
                texts.front() == "app_sesion_start status=network_off count=1")
        << texts.front();
    // The duration depends on timing, so only the text up to it is compared; rfind from position 0
    // matches nothing but a prefix.
    EXPECT_EQ(texts[1].rfind("app_low_memory status=app_pause_False duration=", 0), 0u) << texts[1];
    EXPECT_EQ(texts.back(), "app_sesion_start status=network_off count=2");
    // Two session starts and one low-memory event: the shorter pause added nothing.
    EXPECT_EQ(texts.size(), 3u);
}

TEST_F(AnalyticsTest, AFirstOpenSetsItsPropertiesAndTheStoredAdCounters) {
    // The counter is stored before Initialize, since the properties are filled from the stored
    // values during start-up.
    Ovix::DataSdkManager::UserData::SetAdReward(3);
    s.analytics->AnswerAutomatically(DependencyStatus::Available);
    s.sdk.analyticsManager->Initialize(nullptr);
    s.world.Step();
    std::map<std::string, std::string> properties;
    for (const auto& [name, value] : s.analytics->userProperties()) properties[name] = value;
    // A missing property would give an empty string here, which the length check then reports.
    const std::string date = properties["first_open_date"];
    EXPECT_EQ(date.size(), 8u);
    EXPECT_EQ(date.find_first_not_of("0123456789"), std::string::npos) << date;
    EXPECT_TRUE(date.starts_with("20")) << date;
    EXPECT_EQ(properties["first_open_version"], "1.0.0");
    EXPECT_EQ(properties["session_count"], "1");
    EXPECT_EQ(properties["ad_reward"], "3");
    EXPECT_EQ(properties["ad_interstitial"], "0");
    // The total stays 0 although three rewards are stored, so it is a counter of its own and not a
    // sum.
    EXPECT_EQ(properties["ad_total"], "0");
}

TEST(LocalAnalyticsServiceTest, WritesOneTypedJsonLinePerEventAndProperty) {
    engine::testing::World world;
    engine::outside::LocalAnalyticsService service;
    service.LogEvent("a", {});
    service.LogEvent("b", {AnalyticsParameter{"count", std::int64_t{5}}, AnalyticsParameter{"name", std::string("x")}});
    service.LogEvent("c", {AnalyticsParameter{"value", 0.25}});
    service.SetUserProperty("level", "3");
    // The service is still alive while its file is read, so each line must reach the file during
    // its own call and not when the service is destroyed.
    std::ifstream in(engine::outside::LocalAnalyticsService::EventsPath());
    std::vector<nlohmann::json> lines;
    // parse throws on broken text, so every line has to be a complete JSON document by itself.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["event"], "a");
    // The integer must keep its JSON type: 5, neither "5" nor 5.0.
    EXPECT_TRUE(lines[1]["params"]["count"].is_number_integer());
    EXPECT_EQ(lines[1]["params"]["count"], 5);
    EXPECT_TRUE(lines[1]["params"]["name"].is_string());
    EXPECT_DOUBLE_EQ(lines[2]["params"]["value"].get<double>(), 0.25);
    EXPECT_EQ(lines[3]["user_property"], "level");
    // The closing Z marks the time as UTC in ISO 8601 notation.
    EXPECT_TRUE(lines[3]["time"].get<std::string>().ends_with("Z"));
}

} // namespace
