/*
 * Advances the frame and fixed-step clocks as integer ticks and converts to floating point only on
 * reading, so rounding errors of the float views do not add up over a run. BeginFrame moves the
 * real, unscaled and scaled clocks; BeginFixedStep moves the fixed pair and sets a flag that
 * switches time() and deltaTime() over until EndFixedStep. The clocks and their settings live in
 * one static struct.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

#include "engine/base/RuntimeReset.h"
#include "engine/core/PauseHolds.h"

namespace engine {

namespace {

struct Clocks {
    int64_t scaled = 0;
    int64_t scaledDelta = 0;
    int64_t unscaled = 0;
    int64_t unscaledDelta = 0;
    int64_t real = 0;
    int64_t fixed = 0;
    int64_t fixedUnscaled = 0;
    int64_t fixedDelta = Time::SecondsToTicks(0.02);
    int64_t maximumDelta = Time::SecondsToTicks(1.0 / 3.0);
    float timeScale = 1.0f;
    int frameCount = 0;
    bool inFixedStep = false;
};

// Built on the first call, so static initializers elsewhere may use it in whatever order they run.
Clocks& C() {
    static Clocks clocks;
    return clocks;
}

float ToFloat(int64_t ticks) { return static_cast<float>(Time::TicksToSeconds(ticks)); }

const RuntimeResetRegistrar kReset{[] { Time::Reset(); }};

} // namespace

int64_t Time::SecondsToTicks(double seconds) {
    // Written as a negation so that NaN gives 0 too, like negative input.
    if (!(seconds > 0)) return 0;
    return static_cast<int64_t>(std::llround(seconds * static_cast<double>(kTicksPerSecond)));
}

double Time::TicksToSeconds(int64_t ticks) { return static_cast<double>(ticks) / static_cast<double>(kTicksPerSecond); }

float Time::time() { return C().inFixedStep ? ToFloat(C().fixed) : ToFloat(C().scaled); }
float Time::deltaTime() { return C().inFixedStep ? ToFloat(C().fixedDelta) : ToFloat(C().scaledDelta); }
float Time::unscaledTime() { return ToFloat(C().unscaled); }
float Time::unscaledDeltaTime() { return ToFloat(C().unscaledDelta); }
float Time::realtimeSinceStartup() { return ToFloat(C().real); }
double Time::realtimeSinceStartupAsDouble() { return TicksToSeconds(C().real); }
float Time::fixedDeltaTime() { return ToFloat(C().fixedDelta); }
// At least 1 ms, so that a zero, negative or NaN setting cannot stop the fixed clock.
void Time::SetFixedDeltaTime(float seconds) { C().fixedDelta = std::max<int64_t>(SecondsToTicks(seconds), 1'000'000); }
float Time::fixedTime() { return ToFloat(C().fixed); }
float Time::fixedUnscaledTime() { return ToFloat(C().fixedUnscaled); }
float Time::maximumDeltaTime() { return ToFloat(C().maximumDelta); }
void Time::SetMaximumDeltaTime(float seconds) { C().maximumDelta = std::max<int64_t>(SecondsToTicks(seconds), 1); }
float Time::timeScale() { return PauseHolds::Any() ? 0.0f : C().timeScale; }
// NaN and infinities become 1, negative values 0.
void Time::SetTimeScale(float scale) { C().timeScale = std::isfinite(scale) ? std::max(0.0f, scale) : 1.0f; }
int Time::frameCount() { return C().frameCount; }
bool Time::inFixedTimeStep() { return C().inFixedStep; }

int64_t Time::ScaledTicks() { return C().scaled; }
int64_t Time::UnscaledTicks() { return C().unscaled; }
int64_t Time::RealTicks() { return C().real; }
int64_t Time::FixedTicks() { return C().fixed; }
int64_t Time::FixedDeltaTicks() { return C().fixedDelta; }

void Time::BeginFrame(int64_t realDeltaTicks) {
    Clocks& c = C();
    realDeltaTicks = std::max<int64_t>(realDeltaTicks, 0);
    c.real += realDeltaTicks;  // the real clock is never clamped
    const int64_t clamped = std::min(realDeltaTicks, c.maximumDelta);
    c.unscaledDelta = clamped;
    c.unscaled += clamped;
    // Uses the accessor so that a pause hold yields 0. With the default cap, a 0.5 s frame at
    // scale 0.5 adds 500,000,000 ticks to real, 333,333,333 to unscaled and 166,666,667 to scaled.
    c.scaledDelta = static_cast<int64_t>(std::llround(static_cast<double>(clamped) * timeScale()));
    c.scaled += c.scaledDelta;
    ++c.frameCount;
}

void Time::BeginFixedStep() {
    Clocks& c = C();
    // Moves on before the step's work, so the first default step reads 0.02 s rather than 0.
    c.fixed += c.fixedDelta;
    c.fixedUnscaled += c.fixedDelta;
    c.inFixedStep = true;
}

void Time::EndFixedStep() { C().inFixedStep = false; }

// Also puts the time scale, fixed step and delta cap back to their defaults.
void Time::Reset() { C() = Clocks(); }

} // namespace engine
