/*
 * Holds frames to a grid of deadlines counted from an origin. Each wait moves one deadline on, and
 * a late frame or a new rate may move the origin.
 */
#include "engine/core/FramePacer.h"

#include <chrono>
#include <thread>

#include "engine/core/Time.h"

namespace engine {

namespace {

constexpr int kDefaultFrameRate = 60;

} // namespace

int64_t SteadyFrameClock::Now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void SteadyFrameClock::SleepUntil(int64_t ticks) {
    std::this_thread::sleep_until(std::chrono::steady_clock::time_point(std::chrono::nanoseconds(ticks)));
}

FramePacer::FramePacer(FrameClock& clock) : _clock(clock) {}

// Multiplying before dividing keeps whole seconds exact: at 60 frames a second, frame 60 lands on
// one second, where adding truncated periods would fall short.
int64_t FramePacer::Deadline(int64_t index) const { return _origin + index * Time::kTicksPerSecond / _rate; }

int64_t FramePacer::WaitForNextFrame(int frameRate) {
    const int rate = frameRate > 0 ? frameRate : kDefaultFrameRate;
    if (!_started) {
        _started = true;
        _rate = rate;
        _origin = _clock.Now();
        _index = 0;
        return _origin;
    }
    if (rate != _rate) {
        // The frame that just ran started at the old schedule's deadline.
        _origin = Deadline(_index);
        // Deadline needs the old index and rate, so both change only after it.
        _index = 0;
        _rate = rate;
    }
    const int64_t deadline = Deadline(++_index);
    int64_t now = _clock.Now();
    if (now >= deadline) {
        // Deadline(1) - _origin is one period. A smaller delay keeps the grid, so the next frame
        // is shorter.
        if (now - deadline > Deadline(1) - _origin) {
            _origin = now;
            _index = 0;
        }
        return now;
    }
    if (deadline - now > kSpinTicks) _clock.SleepUntil(deadline - kSpinTicks);
    while ((now = _clock.Now()) < deadline) {
    }
    return now;
}

} // namespace engine
