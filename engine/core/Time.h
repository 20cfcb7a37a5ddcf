#pragma once

#include <cstdint>

namespace engine {

// The frame clocks. Kept as 64-bit ticks (nanoseconds); the float views are
// what scripts read. Written by the player only.
class Time {
public:
    static constexpr int64_t kTicksPerSecond = 1'000'000'000;
    static int64_t SecondsToTicks(double seconds);
    static double TicksToSeconds(int64_t ticks);

    // Scaled game time (stops at time scale 0). Inside a fixed step,
    // deltaTime is the fixed step and time is the fixed time.
    static float time();
    static float deltaTime();
    static float unscaledTime();
    static float unscaledDeltaTime();
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float fixedTime();
    static float fixedUnscaledTime();
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    // Reads 0 while any pause hold exists (see PauseHolds); SetTimeScale sets
    // the base value beneath the holds.
    static float timeScale();
    static void SetTimeScale(float scale);
    static int frameCount();
    static bool inFixedTimeStep();

    static int64_t ScaledTicks();
    static int64_t UnscaledTicks();
    static int64_t RealTicks();
    static int64_t FixedTicks();
    static int64_t FixedDeltaTicks();

    // Player side.
    static void BeginFrame(int64_t realDeltaTicks);
    static void BeginFixedStep();
    static void EndFixedStep();
    static void Reset();
};

} // namespace engine
