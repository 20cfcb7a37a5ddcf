/*
 * Turns the enabled switch into lifecycle callbacks and passes routines and delayed calls to
 * RoutineScheduler with this behaviour as their host. The flag alone decides nothing while the
 * owner is missing, destroyed or inactive. On an active owner a change goes through Lifecycle at
 * once.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/detail/Lifecycle.h"
#include "engine/core/Routine.h"
#include "engine/core/detail/RoutineScheduler.h"

namespace engine {

// The flag is stored before the early returns, so a change made on an inactive object is kept
// although no callback runs for it.
void Behaviour::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    GameObject* owner = gameObject();
    if (!owner || IsDestroyed() || !owner->activeInHierarchy()) return;
    if (enabled) {
        if (!_awoken) return;  // wakes with the object
        Lifecycle::EnableBehaviour(this);
    } else {
        Lifecycle::DisableBehaviour(this);
    }
}

// The flag can be true before OnEnable has run, so _enableCalled is asked as well.
bool Behaviour::isActiveAndEnabled() const {
    return _enabled && _enableCalled && gameObject() && gameObject()->activeInHierarchy();
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) { return RoutineScheduler::Start(this, std::move(routine)); }

void Behaviour::StopCoroutine(RoutineHandle handle) { RoutineScheduler::Stop(handle); }

void Behaviour::StopAllCoroutines() { RoutineScheduler::StopAllOf(this); }

bool Behaviour::IsCoroutineRunning(RoutineHandle handle) const { return RoutineScheduler::IsRunning(handle); }

void Behaviour::Invoke(std::string_view methodName, float seconds) {
    RoutineScheduler::Invoke(this, methodName, seconds, 0.0f);
}

// A repeatRate of 0 makes the same scheduler call as Invoke.
void Behaviour::InvokeRepeating(std::string_view methodName, float seconds, float repeatRate) {
    RoutineScheduler::Invoke(this, methodName, seconds, repeatRate);
}

void Behaviour::CancelInvoke() { RoutineScheduler::CancelInvokesOf(this); }

void Behaviour::CancelInvoke(std::string_view methodName) { RoutineScheduler::CancelInvoke(this, methodName); }

bool Behaviour::IsInvoking() const { return RoutineScheduler::IsInvoking(this, {}); }

bool Behaviour::IsInvoking(std::string_view methodName) const {
    return RoutineScheduler::IsInvoking(this, methodName);
}

} // namespace engine
