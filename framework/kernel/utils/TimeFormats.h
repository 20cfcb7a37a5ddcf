#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <ratio>
#include <string>

namespace Kivo {

// Clock readings against the 1970 epoch, unit conversions with a settable
// length of the year, and display texts of durations.
class TimeFormats {
public:
    // A signed count of 100-nanosecond ticks.
    using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    // A local wall-clock date and time.
    using LocalDateTime = std::chrono::local_time<TimeSpan>;

    // One reading of the current moment: UTC and the local zone's offset.
    struct Now {
        std::chrono::system_clock::time_point utc;
        std::chrono::seconds utcOffset{0};
    };
    using NowSource = std::function<Now()>;

    // Replaces where "now" comes from (tests pin the date); an empty source
    // goes back to the system clock and zone. The run-time reset restores it.
    static void SetNowSource(NowSource source);
    static Now CurrentNow();
    static LocalDateTime LocalNow();

    // Milliseconds from 1970-01-01 00:00 to the current UTC time.
    static double SystemTimeInMilliseconds();
    // Seconds from 1970-01-01 00:00 to the current local wall-clock time read
    // as if it were UTC (it differs from Unix time by the zone offset).
    static double GetCurrentTime();
    static double GetCurrentTimeInDays();
    static double GetCurrentTimeInMills();
    // The seconds component (-59 to 59) of local now minus prevDate, not the total.
    static int GetSecondElapsed(LocalDateTime prevDate);

    // 0 until set: YearsToSec then gives 0 and the divisions infinity or NaN.
    static void SetSecPerYear(float value);
    static float secPerYear();
    static float YearsToSec(float years);
    static float SecToYears(float value);
    static float SecToMos(float value);
    static float HoursToSeconds(float value);

    // "1d 1h", "1h 2m" or "2m 5s" from a count of seconds.
    static std::string MinutesToHours(float value);
    // "1d 1h 1m 1s" or "1h 2m 5s" from a count of seconds rounded to the
    // millisecond. NaN throws std::invalid_argument; a value beyond the span's
    // range throws std::overflow_error.
    static std::string SecondsToHours(float value);
    // "1 day, 2 hours", "-1 minutes, -30 seconds"; "0 seconds" for zero.
    static std::string ToReadableString(TimeSpan span);
    // "1h, 2m, 5s"; "0s" for zero.
    static std::string ToReadableStringShortForm(TimeSpan span);
    // "mm:ss.cc" (minutes grow past two digits).
    static std::string FormatSeconds(float elapsed);
    // "hh:mm:ss" (hours grow past two digits); negative durations give 00:00:00.
    static std::string ConvertIntToTimeHH_MM_SS(int duration);

    // The whole components of a span, truncated toward zero, with its sign.
    static std::int64_t Days(TimeSpan span);
    static int Hours(TimeSpan span);
    static int Minutes(TimeSpan span);
    static int Seconds(TimeSpan span);
};

} // namespace Kivo
