#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Transient.h"
#include "engine/render/ParticleSystemTypes.h"

namespace engine {

class Transform;

// Emits, moves and ages particles; a ParticleSystemRenderer on the same
// object draws them. Every system is simulated once per frame right after
// Update, on scaled time (real time with main.useUnscaledTime), from its own
// generator, so one seed gives the same particles on every run. A play ends
// when emission has stopped and the last particle died; the stop action runs
// then, once per play, after the particle pass. Storage is sized when a play
// starts (main.maxParticles): steady frames allocate nothing.
class ParticleSystem : public Behaviour {
    ENGINE_OBJECT(ParticleSystem, Behaviour, "engine", 0)

public:
    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& other) = default;

    ParticleMainModule main;
    ParticleEmissionModule emission;
    ParticleShapeModule shape;
    ParticleColorOverLifetimeModule colorOverLifetime;
    ParticleSizeOverLifetimeModule sizeOverLifetime;
    ParticleVelocityOverLifetimeModule velocityOverLifetime;
    ParticleRotationOverLifetimeModule rotationOverLifetime;

    // Raised after the particle pass when a play with stop action Callback ends.
    Event<> stopped;

    // Starts a play (or resumes a paused one); does nothing on a system that
    // plays, nor on one whose object is inactive. With children, the systems
    // below it follow, in hierarchy order.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    // Removes every living particle; the play goes on.
    void Clear(bool withChildren = true);
    // Emits `count` particles now, playing or not.
    void Emit(int count);
    // Fast-forwards by `seconds` (from a fresh play when `restart`), then
    // leaves the system paused, as a preview does.
    void Simulate(float seconds, bool withChildren = true, bool restart = true);

    bool isPlaying() const { return _run->playing && !_run->paused; }
    bool isEmitting() const { return _run->emitting && !_run->paused; }
    bool isStopped() const { return !_run->playing && !_run->paused && _particles->empty(); }
    bool isPaused() const { return _run->paused; }
    int particleCount() const { return static_cast<int>(_particles->size()); }
    // Seconds into the current cycle.
    float time() const { return _run->time; }

    // Copies up to out.size() living particles; returns how many it copied.
    int GetParticles(std::span<Particle> out) const;
    std::span<const Particle> particles() const { return *_particles; }

    // A particle's size and colour now, after the over-lifetime modules.
    float CurrentSize(const Particle& particle) const;
    Color CurrentColor(const Particle& particle) const;

    // The transform the particle positions are relative to: the system's own
    // in local space; in world space the canvas above it, or none (the scene).
    const Transform* simulationFrame() const;

    // The frame's particle pass: every enabled system, then the stop actions.
    static void SimulateAll();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Per-play state; a copy starts idle.
    struct RunState {
        bool playing = false;
        bool emitting = false;
        bool paused = false;
        bool stopActionArmed = false;
        float time = 0.0f;           // seconds into the cycle
        float delayRemaining = 0.0f;  // start delay still to wait
        float rateCarry = 0.0f;       // fraction of a particle owed by the rate
        std::uint64_t random = 0;     // generator state
    };

    template <class Action>
    void ForSelfAndChildren(bool withChildren, Action action);

    void PlaySelf();
    void StopSelf(ParticleSystemStopBehavior behavior);
    void ResetRun();
    void BeginRun();
    void Seed();
    // Advances the play by `seconds`: ages and moves the living particles,
    // then emits what the rate and the bursts owe over that span.
    void Step(float seconds);
    void EmitCycleSpan(float from, float to, float after, Vector3 gravity);
    void EmitOne(float age, Vector3 gravity);
    void Advance(Particle& particle, float seconds, Vector3 gravity) const;
    Vector3 Gravity() const;
    // True once the play has ended; the caller runs the stop action.
    bool FinishIfEnded();
    void RunStopAction();

    float NextFloat();
    float Sample(MinMaxFloat range) { return range.Lerp(NextFloat()); }

    Transient<RunState> _run;
    Transient<std::vector<Particle>> _particles;
};

} // namespace engine
