/*
 * Checks how a date and time is read from text, how it runs on once set, and how a fetch over HTTP
 * replaces it. The fetch tests pin the system clock to one fixed moment and send requests to a
 * loopback server, so results depend on neither the real date nor a network. Time passes only when
 * the test steps the world, which also drives the fetch routine until its log line appears.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "engine/testing/World.h"
#include "framework/kernel/RoutineExtension.h"
#include "framework/kernel/utils/TimeFormats.h"
#include "framework/services/timers/TimeManager.h"
#include "framework/services/timers/WorldTimeAPI.h"
#include "tests/support/LoopbackServer.h"

using Kivo::TimeFormats;
using Kivo::WorldTimeAPI;
using namespace std::chrono;

namespace {

// Builds a local time with no zone attached, so expected values are compared by their wall-clock
// digits.
WorldTimeAPI::DateTime At(int y, unsigned mo, unsigned d, int h, int mi, int s) {
    return WorldTimeAPI::DateTime(duration_cast<TimeFormats::TimeSpan>(
        local_days(year(y) / month(mo) / day(d)).time_since_epoch() + hours(h) + minutes(mi) + seconds(s)));
}

TEST(WorldTimeAPITest, ParseDateTimeTakesTheLeadingDateAndTheFirstTimeOfDay) {
    struct Case {
        std::string text;
        std::optional<WorldTimeAPI::DateTime> expected;
    };
    // Fractions and the zone offset are dropped, not applied: 13:45:30.123+07:00 stays 13:45:30. A
    // well-formed date that is not in the calendar, such as 30 February, gives no value, as does a
    // date without a time.
    const Case cases[] = {
        {"2024-05-01T13:45:30.123+07:00", At(2024, 5, 1, 13, 45, 30)},
        {"2024-05-01 08:00:00", At(2024, 5, 1, 8, 0, 0)},
        {"x2024-05-01T13:45:30", std::nullopt},   // the date must stand at the start
        {"2024-05-01", std::nullopt},
        {"2024-02-30T10:00:00", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(WorldTimeAPI::ParseDateTime(c.text), c.expected) << c.text;
}

class WorldTimeFetchTest : public ::testing::Test {
protected:
    WorldTimeFetchTest() {
        // This source keeps returning 03:00:00 however far the world is stepped, so any progress a
        // test sees comes from the world's own time.
        TimeFormats::SetNowSource([] {
            return TimeFormats::Now{sys_days(year(2030) / 1 / 2) + hours(3), seconds(0)};
        });
        WorldTimeAPI::SetServiceAddress(server.origin());
    }
    engine::testing::World world;
    testsupport::LoopbackServer server;
};

TEST_F(WorldTimeFetchTest, TheCurrentDateTimeRunsOnFromTheMomentItWasSet) {
    world.StepSeconds(30.0f);  // the app has been running a while
    WorldTimeAPI api;
    EXPECT_EQ(api.GetRealDateTime(), At(2030, 1, 2, 3, 0, 0));
    world.StepSeconds(10.0f);
    // Only the 10 seconds since the api object was made count; counting from the start of the
    // world would give 03:00:40. The floor removes the fraction left by whole frames.
    EXPECT_EQ(floor<seconds>(api.GetCurrentDateTime()), At(2030, 1, 2, 3, 0, 10));
    EXPECT_EQ(floor<seconds>(Kivo::TimeManager::GetRealTimeWorld()), At(2030, 1, 2, 3, 0, 0));
}

TEST_F(WorldTimeFetchTest, AFetchSetsTheDateTimeAndAFailureKeepsIt) {
    std::string reply = R"({"datetime":"2024-05-01T13:45:30.123+07:00","timezone":"Asia/Bangkok"})";
    int status = 200;
    // The handler reads status and reply by reference when a request arrives, so the loop below
    // changes the answer without registering the route again.
    server.server().Get("/api/ip", [&](const httplib::Request&, httplib::Response& response) {
        response.status = status;
        response.set_content(reply, "application/json");
    });
    WorldTimeAPI api;
    auto fetch = Kivo::RoutineExtension::Run(api.GetRealDateTimeFromAPI());
    ASSERT_GE(testsupport::StepUntil(world, [&] { return world.logs().Contains("Get time success: "); }), 0);
    EXPECT_TRUE(world.logs().Contains("Getting real datetime..."));
    EXPECT_TRUE(world.logs().Contains("Get time success: 05/01/2024 13:45:30"));
    EXPECT_EQ(api.GetRealDateTime(), At(2024, 5, 1, 13, 45, 30));
    world.StepSeconds(2.0f);
    EXPECT_EQ(floor<seconds>(api.GetCurrentDateTime()), At(2024, 5, 1, 13, 45, 32));

    for (const auto& [code, body] : {std::pair{500, std::string("{}")}, std::pair{200, std::string("oops")}}) {
        // Lines of the previous fetch would satisfy the wait below at once. Clearing here also
        // means the check after the loop sees only the last run, the one with the unreadable body.
        world.logs().Clear();
        status = code;
        reply = body;
        Kivo::RoutineExtension::Run(api.GetRealDateTimeFromAPI());
        ASSERT_GE(testsupport::StepUntil(world, [&] { return world.logs().Count(engine::LogLevel::Info) >= 2; }), 0);
        EXPECT_EQ(api.GetRealDateTime(), At(2024, 5, 1, 13, 45, 30)) << body;
    }
    EXPECT_TRUE(world.logs().Contains("[Kivo] Error World time reply has no usable datetime"));
}

} // namespace
