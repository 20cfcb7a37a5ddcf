#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/core/FramePacer.h"

namespace engine::testing {

// A wall clock for the frame pacer that moves only when it is slept on or
// spun on (each reading costs a microsecond, as a busy wait does) or when a
// test says a frame's work took time. It remembers how the pacer waited.
class FakeFrameClock : public FrameClock {
public:
    static constexpr int64_t kTicksPerReading = 1000;

    int64_t Now() override {
        const int64_t reading = now;
        now += kTicksPerReading;
        if (sleepEnd >= 0) longestSpin = std::max(longestSpin, reading - sleepEnd);
        return reading;
    }
    void SleepUntil(int64_t ticks) override {
        now = std::max(now, ticks);
        sleepEnd = now;
    }
    void Work(int64_t ticks) {
        now += ticks;
        sleepEnd = -1;
    }

    int64_t now = 5'000'000;
    int64_t sleepEnd = -1;    // where the last sleep ended; -1 once work followed it
    int64_t longestSpin = 0;  // the longest stretch read between a sleep's end and a reading
};

} // namespace engine::testing
