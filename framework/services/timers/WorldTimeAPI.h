#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "framework/kernel/utils/TimeFormats.h"

namespace Kivo {

// A date-time that can be set from a public world-time web service. It starts
// at the device's local date and time; GetCurrentDateTime() adds the real
// time elapsed since the value was set (construction or fetch), so it runs
// on like a clock. Copies share one value.
class WorldTimeAPI {
public:
    using DateTime = TimeFormats::LocalDateTime;

    // The reply's fields of interest (the timezone is read, not used).
    struct TimeData {
        std::string datetime;
        std::string timezone;
    };

    static constexpr std::string_view API_URL = "/api/ip";
    // The service's address (scheme and host). A setting; HTTPS by default.
    static std::string serviceAddress();
    static void SetServiceAddress(std::string address);

    WorldTimeAPI();

    DateTime GetRealDateTime() const;
    DateTime GetCurrentDateTime() const;
    // Fetches the date-time: a routine for the caller to run. A failure logs
    // the client's error text and leaves the value as it was.
    engine::Routine GetRealDateTimeFromAPI();

    // The date at the very start of the text and its first time of day,
    // read as a local date and time; the fraction and the offset are
    // ignored. Nothing when either is missing or not a real date.
    static std::optional<DateTime> ParseDateTime(std::string_view datetime);

    // Invariant text "MM/dd/yyyy HH:mm:ss".
    static std::string ToText(DateTime value);

    struct State;

private:
    static engine::Routine FetchRoutine(std::shared_ptr<State> state);
    std::shared_ptr<State> _state;
};

} // namespace Kivo
