/*
 * Measures a span as the difference of two tick readings divided by the tick rate. Both come from
 * one process-wide clock, so the clock must not be changed between StartTest and the reading of
 * the result.
 */
#include "framework/kernel/PerforInfo.h"

#include <chrono>

#include "engine/base/RuntimeReset.h"
#include "engine/text/Format.h"
#include "framework/kernel/KivoTexts.h"
#include "framework/kernel/Logg.h"

namespace Kivo {

namespace {

struct ClockState {
    PerforInfo::ClockReading now;
    std::int64_t ticksPerSecond = 0;
};

// Built on first call, so static initializers elsewhere can use it in any order.
ClockState& Clock() {
    static ClockState state;
    return state;
}

const engine::RuntimeResetRegistrar kReset{[] { PerforInfo::ResetClock(); }};

} // namespace

void PerforInfo::SetClock(ClockReading now, std::int64_t ticksPerSecond) {
    Clock().now = std::move(now);
    Clock().ticksPerSecond = ticksPerSecond;
}

void PerforInfo::ResetClock() {
    Clock().now = nullptr;
    Clock().ticksPerSecond = 0;
}

std::int64_t PerforInfo::Now() {
    // The same test as in TicksPerSecond, so reading and rate share one source; a replacement with
    // a rate of zero or less is ignored, which also rules out dividing by zero.
    if (Clock().now && Clock().ticksPerSecond > 0) return Clock().now();
    return std::chrono::steady_clock::now().time_since_epoch().count();
}

std::int64_t PerforInfo::TicksPerSecond() {
    if (Clock().now && Clock().ticksPerSecond > 0) return Clock().ticksPerSecond;
    using Period = std::chrono::steady_clock::period;
    return static_cast<std::int64_t>(Period::den / Period::num);
}

void PerforInfo::StartTest(std::string_view) { startTime = Now(); }

double PerforInfo::ElapsedMilliseconds() const {
    // For example, 2500000 ticks at 1000000000 per second give 2.5.
    return static_cast<double>(Now() - startTime) * 1000.0 / static_cast<double>(TicksPerSecond());
}

void PerforInfo::StopTest() const {
    // Measured and formatted whatever the logger's switch says; Log decides.
    const std::string line = engine::Format(Texts::kTookFormat, label, ElapsedMilliseconds());
    Logg::Log(line);
}

} // namespace Kivo
