/*
 * Reads the clock and turns spans of time into numbers and text. Clock readings pass through
 * CurrentNow, which prefers a source given to SetNowSource over the system clock; LocalNow adds
 * the UTC offset, and the GetCurrentTime methods scale that to their unit. The formatters don't
 * touch the clock: they split seconds or a TimeSpan into parts and print those. The clock source
 * and the seconds per year live in one shared state that the run-time reset clears, so
 * SetSecPerYear must run before the year conversions, and again after a reset.
 */
#include "framework/kernel/utils/TimeFormats.h"

#include <climits>
#include <cmath>
#include <ctime>
#include <stdexcept>
#include <string_view>

#include "engine/base/RuntimeReset.h"
#include "engine/text/Format.h"
#include "engine/text/Utf8.h"
#include "framework/kernel/utils/UtilsTexts.h"

namespace Kivo {

using TimeSpan = TimeFormats::TimeSpan;

namespace {

// One tick is 100 nanoseconds. A day has 864,000,000,000 of them, far beyond 32 bits, hence the
// 64-bit type throughout.
constexpr std::int64_t kTicksPerMillisecond = 10'000;
constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kTicksPerMinute = kTicksPerSecond * 60;
constexpr std::int64_t kTicksPerHour = kTicksPerMinute * 60;
constexpr std::int64_t kTicksPerDay = kTicksPerHour * 24;

struct ClockState {
    float secPerYear = 0.0f;
    TimeFormats::NowSource nowSource;
};

ClockState& State() {
    static ClockState state;
    return state;
}

// Replacing the whole state drops the custom clock source together with the year length, so
// nothing set in one run leaks into the next.
const engine::RuntimeResetRegistrar kReset{[] { State() = ClockState(); }};

TimeFormats::Now SystemNow() {
    TimeFormats::Now now;
    now.utc = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now.utc);
    std::tm local{};
    // The reentrant call fills our own struct instead of a shared static one. tm_gmtoff is in
    // seconds east of UTC and includes daylight saving; if the call fails, the offset keeps its
    // default.
    if (localtime_r(&seconds, &local) != nullptr) now.utcOffset = std::chrono::seconds(local.tm_gmtoff);
    return now;
}

// Float to 32-bit integer, truncating; values without an integer (NaN,
// infinities, beyond the range) become the smallest integer.
int TruncateToInt(float value) {
    if (!(value >= -2147483648.0f && value < 2147483648.0f)) return INT_MIN;
    return static_cast<int>(value);
}

// The local wall-clock time as ticks since 1970-01-01 00:00.
TimeSpan LocalSinceEpoch() {
    return TimeFormats::LocalNow().time_since_epoch();
}

double TicksToMilliseconds(std::int64_t ticks) {
    // Dividing as doubles keeps the fraction: 15,000 ticks give 1.5.
    return static_cast<double>(ticks) / static_cast<double>(kTicksPerMillisecond);
}

std::int64_t Magnitude(std::int64_t component) { return component < 0 ? -component : component; }

// The parts of a readable span: each present only when that component of the
// span's magnitude is above zero, printed with the signed component.
std::string JoinParts(TimeSpan span, const std::string_view formats[4], bool plural,
                      std::string_view zero) {
    const std::int64_t components[4] = {TimeFormats::Days(span), TimeFormats::Hours(span),
                                        TimeFormats::Minutes(span), TimeFormats::Seconds(span)};
    std::string parts[4];
    for (int i = 0; i < 4; ++i) {
        // Skipped parts stay empty strings, so the join below still receives four arguments.
        if (Magnitude(components[i]) <= 0) continue;
        const std::string_view suffix = plural && components[i] != 1 ? UtilsTexts::kPluralSuffix : std::string_view();
        parts[i] = plural ? engine::Format(formats[i], components[i], suffix) : engine::Format(formats[i], components[i]);
    }
    std::string text = engine::Format(UtilsTexts::kJoinFourFormat, parts[0], parts[1], parts[2], parts[3]);
    // Cuts the separator left behind when the joined text ends in one. A span such as 400 ms has
    // no component above zero, and `zero` takes over once the text comes out empty.
    if (engine::Utf8::EndsWith(text, UtilsTexts::kPartSeparator)) text.resize(text.size() - UtilsTexts::kPartSeparator.size());
    if (text.empty()) text = std::string(zero);
    return text;
}

} // namespace

void TimeFormats::SetNowSource(NowSource source) { State().nowSource = std::move(source); }

TimeFormats::Now TimeFormats::CurrentNow() {
    // Held by reference while it runs, so a source must not call SetNowSource from inside itself.
    const NowSource& source = State().nowSource;
    return source ? source() : SystemNow();
}

TimeFormats::LocalDateTime TimeFormats::LocalNow() {
    // Time and offset come from a single reading, so they belong to the same moment even when the
    // clock or source changes between calls.
    const Now now = CurrentNow();
    const TimeSpan utc = std::chrono::duration_cast<TimeSpan>(now.utc.time_since_epoch());
    return LocalDateTime(utc + std::chrono::duration_cast<TimeSpan>(now.utcOffset));
}

double TimeFormats::SystemTimeInMilliseconds() {
    const TimeSpan utc = std::chrono::duration_cast<TimeSpan>(CurrentNow().utc.time_since_epoch());
    return TicksToMilliseconds(utc.count());
}

// Based on local time, so the value jumps when the UTC offset changes, for example at a
// daylight-saving switch; SystemTimeInMilliseconds stays on UTC.
double TimeFormats::GetCurrentTime() {
    return static_cast<double>(LocalSinceEpoch().count()) / static_cast<double>(kTicksPerSecond);
}

double TimeFormats::GetCurrentTimeInDays() {
    return static_cast<double>(LocalSinceEpoch().count()) / static_cast<double>(kTicksPerDay);
}

double TimeFormats::GetCurrentTimeInMills() { return TicksToMilliseconds(LocalSinceEpoch().count()); }

int TimeFormats::GetSecondElapsed(LocalDateTime prevDate) { return Seconds(LocalNow() - prevDate); }

void TimeFormats::SetSecPerYear(float value) { State().secPerYear = value; }
float TimeFormats::secPerYear() { return State().secPerYear; }
float TimeFormats::YearsToSec(float years) { return State().secPerYear * years; }
// Until SetSecPerYear has been called the divisor is 0, and this and SecToMos give infinity or NaN
// instead of a usable number.
float TimeFormats::SecToYears(float value) { return value / State().secPerYear; }
float TimeFormats::SecToMos(float value) { return value / State().secPerYear * 12.0f; }
float TimeFormats::HoursToSeconds(float value) { return value * 3600.0f; }

// Integer division truncates toward zero, so the components of a negative span are negative or
// zero: -90 seconds gives minutes -1 and seconds -30.
std::int64_t TimeFormats::Days(TimeSpan span) { return span.count() / kTicksPerDay; }
int TimeFormats::Hours(TimeSpan span) { return static_cast<int>(span.count() / kTicksPerHour % 24); }
int TimeFormats::Minutes(TimeSpan span) { return static_cast<int>(span.count() / kTicksPerMinute % 60); }
int TimeFormats::Seconds(TimeSpan span) { return static_cast<int>(span.count() / kTicksPerSecond % 60); }

// The value is in seconds. 90061 prints days 1 and hours 1; 3725 prints hours 1 and minutes 2; 125
// prints minutes 2 and seconds 5.
std::string TimeFormats::MinutesToHours(float value) {
    const int total = TruncateToInt(value);
    const int r = TruncateToInt(std::fmod(value, 86400.0f));
    const int h = r / 3600;
    const int m = TruncateToInt(std::fmod(value, 3600.0f)) / 60;
    if (total >= 86400) return engine::Format(UtilsTexts::kDaysHoursFormat, total / 86400, h);
    if (r >= 3600) return engine::Format(UtilsTexts::kHoursMinutesFormat, h, m);
    return engine::Format(UtilsTexts::kMinutesSecondsFormat, m, total % 60);
}

std::string TimeFormats::SecondsToHours(float value) {
    if (std::isnan(value)) throw std::invalid_argument(std::string(UtilsTexts::kSpanNotANumber));
    const double seconds = static_cast<double>(value);
    // Adding half a millisecond away from zero makes the later truncating cast round to nearest:
    // 59.9996 seconds becomes 60000 ms and prints as one full minute.
    const double millis = seconds * 1000.0 + (seconds >= 0.0 ? 0.5 : -0.5);
    constexpr double kMaxMillis = static_cast<double>(INT64_MAX / kTicksPerMillisecond);
    constexpr double kMinMillis = static_cast<double>(INT64_MIN / kTicksPerMillisecond);
    // The limits are the 64-bit tick range in milliseconds, so the multiplication below can't
    // overflow. Infinities fail this test too.
    if (!(millis <= kMaxMillis && millis >= kMinMillis)) {
        throw std::overflow_error(std::string(UtilsTexts::kSpanTooLong));
    }
    const TimeSpan span(static_cast<std::int64_t>(millis) * kTicksPerMillisecond);
    const std::int64_t days = Days(span);
    if (days != 0) {
        return engine::Format(UtilsTexts::kDaysHoursMinutesSecondsFormat, days, Hours(span), Minutes(span),
                              Seconds(span));
    }
    return engine::Format(UtilsTexts::kHoursMinutesSecondsFormat, Hours(span), Minutes(span), Seconds(span));
}

std::string TimeFormats::ToReadableString(TimeSpan span) {
    const std::string_view formats[4] = {UtilsTexts::kDayPartFormat, UtilsTexts::kHourPartFormat,
                                         UtilsTexts::kMinutePartFormat, UtilsTexts::kSecondPartFormat};
    return JoinParts(span, formats, true, UtilsTexts::kZeroSeconds);
}

std::string TimeFormats::ToReadableStringShortForm(TimeSpan span) {
    const std::string_view formats[4] = {UtilsTexts::kDayShortFormat, UtilsTexts::kHourShortFormat,
                                         UtilsTexts::kMinuteShortFormat, UtilsTexts::kSecondShortFormat};
    return JoinParts(span, formats, false, UtilsTexts::kZeroSecondsShort);
}

std::string TimeFormats::FormatSeconds(float elapsed) {
    // Works in hundredths of a second: 125.5 becomes 12550, which splits into 2 minutes, 5 seconds
    // and 50 hundredths.
    const float scaled = elapsed * 100.0f;
    const int e = TruncateToInt(scaled);
    return engine::Format(UtilsTexts::kStopwatchFormat, e / 6000, e % 6000 / 100, e % 100);
}

// Each unit takes its share and leaves the rest to the next: 3725 gives 1, then 2 from 125, then
// 5, so "01:02:05". Hours are not wrapped at 24, so 360000 gives "100:00:00".
std::string TimeFormats::ConvertIntToTimeHH_MM_SS(int duration) {
    static constexpr int kUnits[3] = {3600, 60, 1};
    std::string text;
    for (int i = 0; i < 3; ++i) {
        if (i > 0) text += ':';
        const int q = duration / kUnits[i];
        if (q > 9) {
            text += std::to_string(q);
        } else if (q <= 0) {
            // Also covers negative durations, whose quotients and remainders are never positive,
            // so they print as "00:00:00".
            text += "00";
        } else {
            text += '0';
            text += static_cast<char>('0' + q);
        }
        duration -= q * kUnits[i];
    }
    return text;
}

} // namespace Kivo
