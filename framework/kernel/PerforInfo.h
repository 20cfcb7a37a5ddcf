#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Kivo {

// A small stopwatch: a label and a reading of the high-resolution monotonic
// clock. StopTest writes how long it ran through the logger.
class PerforInfo {
public:
    std::string label;
    std::int64_t startTime = 0;

    PerforInfo() = default;
    PerforInfo(std::string label, std::int64_t startTime) : label(std::move(label)), startTime(startTime) {}

    // Takes the clock's reading; the label given here is not stored.
    void StartTest(std::string_view label = {});
    // Writes "<label> took <ms> ms" with two decimals through Logg::Log.
    void StopTest() const;
    // The elapsed milliseconds since StartTest.
    double ElapsedMilliseconds() const;

    // The clock: its current reading and its ticks per second. Replaceable so
    // that a stopwatch can be driven by hand; the runtime reset restores the
    // steady clock.
    using ClockReading = std::function<std::int64_t()>;
    static void SetClock(ClockReading now, std::int64_t ticksPerSecond);
    static void ResetClock();
    static std::int64_t Now();
    static std::int64_t TicksPerSecond();
};

} // namespace Kivo
