/*
 * Turns a delay and a callback into an engine routine; both DoDelay forms build it with
 * WaitThenCall.
 */
#include "framework/kernel/TimeUtils.h"

#include "engine/core/Behaviour.h"

namespace Kivo {

// The parameters are taken by value because the routine resumes after its caller has returned. An
// empty task still waits out the delay.
engine::Routine TimeUtils::WaitThenCall(float delay, Task task, bool unscaleTime) {
    if (unscaleTime) {
        co_yield engine::WaitForSecondsRealtime(delay);
    } else {
        co_yield engine::WaitForSeconds(delay);
    }
    if (task) task();
}

void TimeUtils::DoDelay(engine::Behaviour* _behaviour, float delay, Task task, bool unscaleTime) {
    if (!_behaviour) return;
    _behaviour->StartCoroutine(WaitThenCall(delay, std::move(task), unscaleTime));
}

engine::Routine TimeUtils::DoDelay(float delay, Task task, bool unscaleTime) {
    engine::Routine wait = WaitThenCall(delay, std::move(task), unscaleTime);
    co_yield std::move(wait);
}

} // namespace Kivo
