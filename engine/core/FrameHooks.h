#pragma once

#include <functional>

namespace engine {

// Points of the frame where engine subsystems that live outside the core
// (input, particles, tweens, UI layout, rendering) plug in. The player calls every hook
// of a phase in registration order when the frame reaches that phase.
enum class FramePhase {
    SampleInput,      // after clocks advance, before the main-thread hand-offs
    DrainHandOffs,    // main-thread hand-offs of the engine's own workers
    FixedTweens,      // inside each fixed step, after FixedUpdate
    FixedPhysics,     // inside each fixed step, collider sync and trigger pass
    UiEvents,         // UI event dispatch, before Update
    Particles,        // particle simulation, right after Update
    Tweens,           // after routines and Invoke timers
    LateTweens,       // after LateUpdate
    SceneLoads,       // scene loads and activations that are due
    Layout,           // layout and mesh rebuild of dirty UI
    Render,           // rendering and screen capture
};

// Start-up registry: hooks are added by static registrars (or by a module's
// first use) and never change during a run, so they are not part of the
// run-time state that tests reset.
class FrameHooks {
public:
    using Hook = std::function<void()>;

    static void Add(FramePhase phase, Hook hook);
    static void Run(FramePhase phase);
};

// Registers a frame hook from a namespace-scope static.
struct FrameHookRegistrar {
    FrameHookRegistrar(FramePhase phase, FrameHooks::Hook hook) { FrameHooks::Add(phase, std::move(hook)); }
};

} // namespace engine
