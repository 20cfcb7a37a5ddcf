/*
 * Keeps a date-time together with the real-time reading at which it was set, and works out the
 * current time by adding what has elapsed since. The value starts as the local clock and is
 * replaced when a fetch succeeds; a failed fetch logs an error and leaves it alone. The fetch
 * routine shares ownership of the state, so it can finish after the object that started it is
 * gone.
 */
#include "framework/services/timers/WorldTimeAPI.h"

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/net/WebRequest.h"
#include "engine/text/Format.h"
#include "framework/kernel/Logg.h"
#include "framework/services/network/ServiceAddress.h"
#include "framework/services/timers/TimeTexts.h"

namespace Kivo {

namespace {

ServiceAddress& Address() {
    // Built on first use and shared by all instances, so a changed address applies to requests
    // made afterwards.
    static ServiceAddress address("https://worldtimeapi.org");
    return address;
}

std::optional<WorldTimeAPI::TimeData> ReadTimeData(const std::string& text) {
    // Exceptions are turned off: malformed JSON yields a discarded value, which fails the object
    // test below just as an array or a number does.
    const nlohmann::json reply = nlohmann::json::parse(text, nullptr, false);
    if (!reply.is_object()) return std::nullopt;
    WorldTimeAPI::TimeData data;
    if (const auto found = reply.find("datetime"); found != reply.end() && found->is_string())
        data.datetime = found->get<std::string>();
    if (const auto found = reply.find("timezone"); found != reply.end() && found->is_string())
        data.timezone = found->get<std::string>();
    return data;
}

// Whether the text holds `pattern` at `at`, 'd' standing for any ASCII digit.
bool MatchesPattern(std::string_view text, size_t at, std::string_view pattern) {
    // Checked first, so the loop never indexes past the end.
    if (at + pattern.size() > text.size()) return false;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = text[at + i];
        if (pattern[i] == 'd' ? (c < '0' || c > '9') : c != pattern[i]) return false;
    }
    return true;
}

// The caller must have matched these positions as digits, since nothing is checked here. For
// "2024" the value grows 2, 20, 202, 2024.
int Digits(std::string_view text, size_t at, size_t count) {
    int value = 0;
    for (size_t i = 0; i < count; ++i) value = value * 10 + (text[at + i] - '0');
    return value;
}

} // namespace

// The value and the real-time reading taken when it was set.
struct WorldTimeAPI::State {
    DateTime value;
    double setAtRealtime = 0.0;

    // Both members change together; a new value with an old reading would count elapsed time
    // twice.
    void Set(DateTime newValue) {
        value = newValue;
        setAtRealtime = engine::Time::realtimeSinceStartupAsDouble();
    }
};

std::string WorldTimeAPI::serviceAddress() { return Address().Get(); }

void WorldTimeAPI::SetServiceAddress(std::string address) { Address().Set(std::move(address)); }

WorldTimeAPI::WorldTimeAPI() : _state(std::make_shared<State>()) { _state->Set(TimeFormats::LocalNow()); }

// The value as it was set, without the time that has passed since.
WorldTimeAPI::DateTime WorldTimeAPI::GetRealDateTime() const { return _state->value; }

WorldTimeAPI::DateTime WorldTimeAPI::GetCurrentDateTime() const {
    // Set to 12:00:00 at reading 100, the value at reading 130.5 is half a second past 12:00:30.
    // Real time is used, so pausing or scaling the game clock has no effect.
    const double elapsed = engine::Time::realtimeSinceStartupAsDouble() - _state->setAtRealtime;
    return _state->value +
           std::chrono::duration_cast<TimeFormats::TimeSpan>(std::chrono::duration<double>(elapsed));
}

engine::Routine WorldTimeAPI::GetRealDateTimeFromAPI() { return FetchRoutine(_state); }

// The pointer is taken by value, so the coroutine frame holds its own share of the state across
// the wait.
engine::Routine WorldTimeAPI::FetchRoutine(std::shared_ptr<State> state) {
    auto request = engine::WebRequest::Get(serviceAddress() + std::string(API_URL));
    Logg::Log(Texts::kGettingRealDateTime);
    std::shared_ptr<engine::AsyncOperation> operation = request->SendWebRequest();
    // The result and the text are read only after this wait.
    co_yield operation;

    if (request->result() != engine::WebRequestResult::Success) {
        Logg::LogError(request->error());
        co_return;
    }
    const std::optional<TimeData> data = ReadTimeData(request->text());
    const std::optional<DateTime> parsed = data ? ParseDateTime(data->datetime) : std::nullopt;
    // Covers both a reply that is not a JSON object and a date that does not parse. The log gets
    // the size of the reply, not its content.
    if (!parsed) {
        Logg::LogError(std::string(Texts::kWorldTimeBadReplyPrefix) + engine::ToText(static_cast<int>(request->text().size())) +
                       " bytes");
        co_return;
    }
    state->Set(*parsed);
    Logg::Log(std::string(Texts::kGetTimeSuccessPrefix) + ToText(*parsed), Logg::kFormatColor);
}

std::optional<WorldTimeAPI::DateTime> WorldTimeAPI::ParseDateTime(std::string_view datetime) {
    // "dddd-dd-dd" at the very start, then the first "dd:dd:dd" anywhere.
    if (!MatchesPattern(datetime, 0, "dddd-dd-dd")) return std::nullopt;
    // In "2024-05-06T07:08:09.123+01:00" the time is found at position 11. The fraction and the
    // offset are ignored, so the result is the wall-clock time as written.
    size_t time = 0;
    while (time + 8 <= datetime.size() && !MatchesPattern(datetime, time, "dd:dd:dd")) ++time;
    // The search also stops when fewer than eight characters remain, and this tells that end from
    // a match.
    if (time + 8 > datetime.size()) return std::nullopt;
    const std::chrono::year_month_day day{std::chrono::year(Digits(datetime, 0, 4)),
                                          std::chrono::month(static_cast<unsigned>(Digits(datetime, 5, 2))),
                                          std::chrono::day(static_cast<unsigned>(Digits(datetime, 8, 2)))};
    const int hours = Digits(datetime, time, 2);
    const int minutes = Digits(datetime, time + 3, 2);
    const int seconds = Digits(datetime, time + 6, 2);
    // The patterns check digits only, so ranges are checked here: 2023-02-30 and a leap second
    // written as 60 are both refused. Digits cannot give a negative number, so upper limits are
    // enough for the time.
    if (!day.ok() || hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;
    // Local days carry no time zone, so no conversion shifts the parsed hours.
    const auto midnight = std::chrono::local_days(day);
    return DateTime(std::chrono::duration_cast<TimeFormats::TimeSpan>(
        midnight.time_since_epoch() + std::chrono::hours(hours) + std::chrono::minutes(minutes) +
        std::chrono::seconds(seconds)));
}

std::string WorldTimeAPI::ToText(DateTime value) {
    // Floor rather than a cast, which would round towards zero and put times before 1970 on the
    // following day.
    const auto days = std::chrono::floor<std::chrono::days>(value);
    const std::chrono::year_month_day day{days};
    const std::chrono::hh_mm_ss clock{std::chrono::floor<std::chrono::seconds>(value - days)};
    // Month comes first: 6 May 2024 at 07:08:09 gives "05/06/2024 07:08:09".
    return engine::Format("{0:00}/{1:00}/{2:0000} {3:00}:{4:00}:{5:00}", static_cast<unsigned>(day.month()),
                          static_cast<unsigned>(day.day()), static_cast<int>(day.year()),
                          static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                          static_cast<int>(clock.seconds().count()));
}

} // namespace Kivo
