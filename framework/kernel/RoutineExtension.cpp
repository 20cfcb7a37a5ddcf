/*
 * Starts routines at once or behind a wait. The waiting variants wrap the given routine in a
 * coroutine that yields the wait first and the routine itself last.
 */
#include "framework/kernel/RoutineExtension.h"

#include <stdexcept>
#include <string>

#include "framework/kernel/KivoTexts.h"

namespace Kivo {

// Parameters are taken by value so that they live in the coroutine frame; references could dangle
// after the first suspension.
engine::Routine RoutineExtension::DelayThenRun(engine::Routine enumerator, float delay) {
    co_yield engine::WaitForSeconds(delay);
    co_yield std::move(enumerator);
}

engine::Routine RoutineExtension::WaitThenRun(engine::Routine enumerator, std::function<bool()> condition) {
    while (!condition()) co_yield nullptr;
    co_yield std::move(enumerator);
}

LazyRoutine RoutineExtension::Run(engine::Routine enumerator) {
    LazyRoutine routine(std::move(enumerator));
    routine.Start();
    return routine;
}

LazyRoutine RoutineExtension::RunDelay(engine::Routine enumerator, float delay) {
    LazyRoutine routine(DelayThenRun(std::move(enumerator), delay));
    routine.Start();
    return routine;
}

LazyRoutine RoutineExtension::RunUtil(engine::Routine enumerator, std::function<bool()> condition) {
    // Checked before the coroutine exists; inside it, calling an empty function would throw
    // std::bad_function_call while the routine runs.
    if (!condition) throw std::invalid_argument(std::string(Texts::kMissingCondition));
    LazyRoutine routine(WaitThenRun(std::move(enumerator), std::move(condition)));
    routine.Start();
    return routine;
}

} // namespace Kivo
