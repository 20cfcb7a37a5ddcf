#pragma once

#include <cstdint>

namespace engine {

// The wall clock the frame loop paces itself by, in nanosecond ticks. Tests
// give the pacer a clock of their own.
class FrameClock {
public:
    virtual ~FrameClock() = default;
    virtual int64_t Now() = 0;
    // Sleeps until about `ticks` (the system may wake a little late).
    virtual void SleepUntil(int64_t ticks) = 0;
};

// std::chrono::steady_clock and the thread's sleep.
class SteadyFrameClock : public FrameClock {
public:
    int64_t Now() override;
    void SleepUntil(int64_t ticks) override;
};

// Starts frames on a fixed schedule at a frame rate: deadline n lies n
// periods after the schedule's origin, computed whole so no rounding drifts.
// A frame that is late starts at once; one more than a period late starts a
// new schedule from now, so a stall never turns into a burst of catch-up
// frames. A change of rate starts a new schedule from the current deadline.
// The wait sleeps for its bulk and busy-waits at most the last millisecond.
class FramePacer {
public:
    static constexpr int64_t kSpinTicks = 1'000'000;

    explicit FramePacer(FrameClock& clock);

    // Waits until the next frame is due at `frameRate` (-1 or 0: 60) and
    // returns the moment it starts. The first call starts at once.
    int64_t WaitForNextFrame(int frameRate);

private:
    int64_t Deadline(int64_t index) const;

    FrameClock& _clock;
    bool _started = false;
    int _rate = 0;
    int64_t _origin = 0;  // the schedule's frame 0
    int64_t _index = 0;   // frames since the origin
};

} // namespace engine
