#pragma once

#include <functional>

#include "engine/core/Routine.h"
#include "framework/kernel/LazyRoutine.h"

namespace Kivo {

// Starts routines without a host. Each returns the started handle.
class RoutineExtension {
public:
    // Runs the routine itself. A missing routine: std::invalid_argument.
    static LazyRoutine Run(engine::Routine enumerator);
    // Waits `delay` seconds of scaled time, then runs the routine to its end.
    static LazyRoutine RunDelay(engine::Routine enumerator, float delay);
    // Tests the condition at once and then once per frame; the first time it
    // holds, runs the routine to its end. A missing condition:
    // std::invalid_argument.
    static LazyRoutine RunUtil(engine::Routine enumerator, std::function<bool()> condition);

private:
    static engine::Routine DelayThenRun(engine::Routine enumerator, float delay);
    static engine::Routine WaitThenRun(engine::Routine enumerator, std::function<bool()> condition);
};

} // namespace Kivo
