#pragma once

#include <functional>

#include "engine/core/Routine.h"
#include "framework/kernel/utils/TimeFormats.h"

namespace engine {
class Behaviour;
}

namespace Kivo {

// Delayed calls on a host component.
class TimeUtils : public TimeFormats {
public:
    // The callback type: parameterless, no result. An empty one is "none".
    using Task = std::function<void()>;

    // Starts on the host a routine that waits `delay` seconds of scaled time
    // (real time when unscaleTime) and then calls `task` once. The call never
    // happens inside DoDelay itself. The routine belongs to the host: it does
    // not start on an inactive host (the engine logs why) and ends without
    // calling back when the host is deactivated or destroyed first.
    static void DoDelay(engine::Behaviour* _behaviour, float delay, Task task, bool unscaleTime = false);

    // The same wait as a routine that is not started: the caller starts it or
    // runs it inside a routine of its own.
    static engine::Routine DoDelay(float delay, Task task, bool unscaleTime = false);

private:
    static engine::Routine WaitThenCall(float delay, Task task, bool unscaleTime);
};

} // namespace Kivo
