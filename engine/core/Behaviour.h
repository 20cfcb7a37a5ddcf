#pragma once

#include <cstdint>

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/RoutineHandle.h"

namespace engine {

class Collider2D;
class Routine;

// A component with an enabled switch and the lifecycle callbacks. User
// components derive from it and override any of the callbacks; the engine
// calls them (see Lifecycle).
class Behaviour : public Component {
    ENGINE_OBJECT(Behaviour, Component, "engine", 0)

public:
    Behaviour() { _isBehaviour = true; }
    Behaviour(const Behaviour& other) : Component(other), _enabled(other._enabled) { _isBehaviour = true; }

    bool enabled() const { return _enabled; }
    // Disabling runs OnDisable but neither stops nor refuses routines.
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Runs the routine's first step at once, then the scheduler drives it.
    // On an inactive object: the engine's error line, nothing runs.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();
    // Whether the routine of this handle still runs (false once it ended or was stopped).
    bool IsCoroutineRunning(RoutineHandle handle) const;

    // Delayed calls of a method the class registered with ENGINE_METHOD, in
    // scaled seconds. They survive deactivation and end with destruction.
    void Invoke(std::string_view methodName, float seconds);
    void InvokeRepeating(std::string_view methodName, float seconds, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(std::string_view methodName);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view methodName) const;

    bool HasAwoken() const { return _awoken; }
    bool HasStarted() const { return _started; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnLowMemory() {}
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}

private:
    friend class Lifecycle;
    friend class PhysicsCallbacks;
    friend class RoutineScheduler;

    bool _enabled = true;
    // Lifecycle state: run-time only, never copied by cloning.
    bool _awoken = false;
    bool _started = false;
    bool _enableCalled = false;  // OnEnable ran and OnDisable has not yet
    bool _startPending = false;
    int _dispatchSlots[3] = {-1, -1, -1};  // positions on the update, fixed and late lists
    // The newest routine started on this host that is not freed yet; each one
    // links to the next of the same host, so ending a host's routines visits
    // only its own. 0: none.
    std::uint32_t _firstHostedRoutine = 0;
    // Set by the first Invoke on this host and never cleared: a host that
    // never invoked skips the look through everyone's pending calls when it
    // is destroyed or asked about them.
    bool _mayHaveInvokes = false;
};

} // namespace engine
