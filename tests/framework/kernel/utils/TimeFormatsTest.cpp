/*
 * Verifies clock readings, year-length conversions and the many text forms of a duration. Clock
 * tests replace the source of the current time with a fixed moment, while the formatting tests run
 * tables of input and expected text. The now source and the seconds per year are shared static
 * state, which a new world resets. The formatters differ in rounding, in which units they drop and
 * in how they treat negative input, so each has its own table.
 */
#include "framework/kernel/utils/TimeFormats.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/testing/World.h"

namespace {

using Kivo::TimeFormats;
using TimeSpan = TimeFormats::TimeSpan;
using namespace std::chrono_literals;

// One of each unit, 90061 seconds in total, which a float still holds exactly.
constexpr float kDayHourMinuteSecond = 86400.0f + 3600.0f + 60.0f + 1.0f;

class TimeFormatsTest : public ::testing::Test {
protected:
    engine::testing::World world;
};

// 2024-03-01 12:00:00.250 UTC, in a zone two hours ahead.
TimeFormats::Now PinnedNow() {
    TimeFormats::Now now;
    // The quarter second makes a reading that drops the fraction visible.
    now.utc = std::chrono::sys_days{std::chrono::year{2024} / 3 / 1} + 12h + 250ms;
    now.utcOffset = 2h;
    return now;
}

TEST_F(TimeFormatsTest, ClockReadingsFollowTheNowSource) {
    TimeFormats::SetNowSource(PinnedNow);
    const double utcSeconds = 1709294400.25;  // 2024-03-01 12:00:00.25 since 1970
    // This reading stays in UTC; the three below add the two-hour offset of 7200 seconds first.
    EXPECT_DOUBLE_EQ(TimeFormats::SystemTimeInMilliseconds(), utcSeconds * 1000.0);
    EXPECT_DOUBLE_EQ(TimeFormats::GetCurrentTime(), utcSeconds + 7200.0);
    EXPECT_DOUBLE_EQ(TimeFormats::GetCurrentTimeInMills(), (utcSeconds + 7200.0) * 1000.0);
    EXPECT_DOUBLE_EQ(TimeFormats::GetCurrentTimeInDays(), (utcSeconds + 7200.0) / 86400.0);

    // Only the seconds component of the elapsed span counts.
    const TimeFormats::LocalDateTime now = TimeFormats::LocalNow();
    // 61 seconds is 1 minute and 1 second, so the result is 1 and not 61. A moment 125 seconds
    // ahead splits into -2 minutes and -5 seconds, giving -5.
    EXPECT_EQ(TimeFormats::GetSecondElapsed(now - TimeSpan(61s)), 1);
    EXPECT_EQ(TimeFormats::GetSecondElapsed(now - TimeSpan(59s)), 59);
    EXPECT_EQ(TimeFormats::GetSecondElapsed(now + TimeSpan(125s)), -5);

    // Without a source the system clock answers.
    TimeFormats::SetNowSource(nullptr);
    // Taken before the reading and cut to whole milliseconds, so a later reading is not smaller
    // unless the system clock is set back.
    const double before = static_cast<double>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count());
    const double reading = TimeFormats::SystemTimeInMilliseconds();
    EXPECT_GE(reading, before);
    EXPECT_LT(reading, before + 60'000.0);
    // Local minus UTC must equal the zone offset, whatever zone the machine uses. The two clocks
    // are read at different moments, hence the tolerance of five seconds.
    EXPECT_NEAR(TimeFormats::GetCurrentTime() * 1000.0 - TimeFormats::SystemTimeInMilliseconds(),
                static_cast<double>(TimeFormats::CurrentNow().utcOffset.count()) * 1000.0, 5'000.0);
}

TEST_F(TimeFormatsTest, YearLengthConversions) {
    // The year length starts at 0, so the divisions below follow floating-point rules: 10 / 0 is
    // infinite and 0 / 0 is not a number.
    EXPECT_EQ(TimeFormats::secPerYear(), 0.0f);
    EXPECT_EQ(TimeFormats::YearsToSec(3.0f), 0.0f);
    EXPECT_TRUE(std::isinf(TimeFormats::SecToYears(10.0f)));
    EXPECT_TRUE(std::isnan(TimeFormats::SecToMos(0.0f)));

    TimeFormats::SetSecPerYear(120.0f);
    EXPECT_FLOAT_EQ(TimeFormats::YearsToSec(2.5f), 300.0f);
    EXPECT_FLOAT_EQ(TimeFormats::SecToYears(60.0f), 0.5f);
    // Half of a 120-second year is 6 of its 12 months.
    EXPECT_FLOAT_EQ(TimeFormats::SecToMos(60.0f), 6.0f);
    EXPECT_FLOAT_EQ(TimeFormats::HoursToSeconds(1.5f), 5400.0f);
}

TEST(TimeFormatsResetTest, AFreshWorldClearsTheYearLengthAndTheNowSource) {
    {
        // The inner block destroys this world before the next is built. A plain TEST is used
        // because the fixture would already hold a world of its own.
        engine::testing::World first;
        TimeFormats::SetSecPerYear(5.0f);
        TimeFormats::SetNowSource(PinnedNow);
    }
    engine::testing::World second;
    EXPECT_EQ(TimeFormats::secPerYear(), 0.0f);
    EXPECT_NE(TimeFormats::SystemTimeInMilliseconds(), 1709294400250.0);  // the system clock again
}

TEST_F(TimeFormatsTest, MinutesToHoursTable) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Just the two largest units are shown, and the rest is cut: 200000 s is 2 days and 27200 s,
    // and 27200 / 3600 gives 7 hours. The fraction of 125.7 is dropped, not rounded.
    const Case cases[] = {
        {kDayHourMinuteSecond, "1d 1h"}, {3725.0f, "1h 2m"},  {125.7f, "2m 5s"},   {86399.0f, "23h 59m"},
        {86400.0f, "1d 0h"},            {59.0f, "0m 59s"},   {0.0f, "0m 0s"},     {-30.0f, "0m -30s"},
        {3600.0f, "1h 0m"},             {200000.0f, "2d 7h"},
    };
    for (const Case& c : cases) EXPECT_EQ(TimeFormats::MinutesToHours(c.seconds), c.text) << c.seconds;
    // An infinite value truncates to the smallest integer instead of undefined behaviour.
    EXPECT_EQ(TimeFormats::MinutesToHours(std::numeric_limits<float>::infinity()), "-35791394m -8s");
}

TEST_F(TimeFormatsTest, SecondsToHoursTable) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Unlike the previous format, 59.9996 is rounded up to a full minute before it is split. Days
    // appear when there are some, while hours, minutes and seconds are printed even when zero.
    const Case cases[] = {
        {3725.0f, "1h 2m 5s"}, {kDayHourMinuteSecond, "1d 1h 1m 1s"}, {0.0f, "0h 0m 0s"},
        {59.9996f, "0h 1m 0s"}, {-3725.0f, "-1h -2m -5s"},              {172800.0f, "2d 0h 0m 0s"},
    };
    for (const Case& c : cases) EXPECT_EQ(TimeFormats::SecondsToHours(c.seconds), c.text) << c.seconds;
    EXPECT_THROW(TimeFormats::SecondsToHours(std::numeric_limits<float>::quiet_NaN()), std::invalid_argument);
    EXPECT_THROW(TimeFormats::SecondsToHours(std::numeric_limits<float>::infinity()), std::overflow_error);
    // Finite, but far beyond the longest span, which is about 10675199 days or 9.2e11 seconds.
    EXPECT_THROW(TimeFormats::SecondsToHours(1e20f), std::overflow_error);
}

TEST_F(TimeFormatsTest, ReadableSpansTable) {
    struct Case {
        TimeSpan span;
        const char* longForm;
        const char* shortForm;
    };
    // Zero parts are left out, and "0 seconds" remains when nothing else does, as for 500 ms. The
    // singular is used for exactly 1, so -1 reads "-1 minutes", and every part of a negative span
    // carries its own sign.
    const Case cases[] = {
        {TimeSpan(0), "0 seconds", "0s"},
        {TimeSpan(24h + 2h), "1 day, 2 hours", "1d, 2h"},
        {TimeSpan(61s), "1 minute, 1 second", "1m, 1s"},
        {TimeSpan(-90s), "-1 minutes, -30 seconds", "-1m, -30s"},
        {TimeSpan(24h), "1 day", "1d"},
        {TimeSpan(3725s), "1 hour, 2 minutes, 5 seconds", "1h, 2m, 5s"},
        {TimeSpan(48h + 1s), "2 days, 1 second", "2d, 1s"},
        {TimeSpan(500ms), "0 seconds", "0s"},
        {TimeSpan::min(), "-10675199 days, -2 hours, -48 minutes, -5 seconds", "-10675199d, -2h, -48m, -5s"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimeFormats::ToReadableString(c.span), c.longForm);
        EXPECT_EQ(TimeFormats::ToReadableStringShortForm(c.span), c.shortForm);
    }
}

TEST_F(TimeFormatsTest, StopwatchAndClockTexts) {
    struct StopwatchCase {
        float seconds;
        const char* text;
    };
    // Hundredths are cut, so 83.456 ends in 45. Minutes run past 59 without turning into hours,
    // and a negative input puts the sign on both seconds and hundredths.
    const StopwatchCase stopwatch[] = {
        {83.456f, "01:23.45"}, {6000.0f, "100:00.00"}, {0.0f, "00:00.00"}, {59.99f, "00:59.99"}, {-1.5f, "00:-01.-50"},
    };
    for (const StopwatchCase& c : stopwatch) EXPECT_EQ(TimeFormats::FormatSeconds(c.seconds), c.text) << c.seconds;

    struct ClockCase {
        int seconds;
        const char* text;
    };
    // Negative input is held at zero here. Two digits are the minimum for hours, not the limit:
    // 360000 / 3600 prints as 100.
    const ClockCase clock[] = {
        {3725, "01:02:05"}, {360000, "100:00:00"}, {-3725, "00:00:00"}, {0, "00:00:00"}, {59, "00:00:59"},
        {36000, "10:00:00"}, {3599, "00:59:59"},
    };
    for (const ClockCase& c : clock) EXPECT_EQ(TimeFormats::ConvertIntToTimeHH_MM_SS(c.seconds), c.text) << c.seconds;
}

} // namespace
