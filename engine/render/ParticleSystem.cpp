/*
 * Steps particle systems through their plays. OnEnable puts a system in a shared list, and the
 * frame hook walks a copy of it. Step moves the living particles first, then gives the elapsed
 * time, cut at cycle ends, to EmitCycleSpan, which works out births from the rate and the bursts
 * and has EmitOne make them. Play, Stop, Pause and Simulate mostly change flags in the run state
 * that the pass reads later. The generator lives in that state too, so it must be seeded before
 * the first sample. A play's end is noticed right after its step, but its stop action waits until
 * the walk is over.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/base/RuntimeReset.h"
#include "engine/core/BorrowedList.h"
#include "engine/core/EnumRegistry.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/render/CanvasLink.h"

ENGINE_ENUM(engine::ParticleSystemSimulationSpace, "ParticleSystemSimulationSpace", "engine",
            {{"Local", engine::ParticleSystemSimulationSpace::Local},
             {"World", engine::ParticleSystemSimulationSpace::World}});
ENGINE_ENUM(engine::ParticleSystemStopAction, "ParticleSystemStopAction", "engine",
            {{"None", engine::ParticleSystemStopAction::None},
             {"Disable", engine::ParticleSystemStopAction::Disable},
             {"Destroy", engine::ParticleSystemStopAction::Destroy},
             {"Callback", engine::ParticleSystemStopAction::Callback}});
ENGINE_ENUM(engine::ParticleSystemStopBehavior, "ParticleSystemStopBehavior", "engine",
            {{"StopEmittingAndClear", engine::ParticleSystemStopBehavior::StopEmittingAndClear},
             {"StopEmitting", engine::ParticleSystemStopBehavior::StopEmitting}});
ENGINE_ENUM(engine::ParticleSystemShapeType, "ParticleSystemShapeType", "engine",
            {{"Circle", engine::ParticleSystemShapeType::Circle},
             {"Cone", engine::ParticleSystemShapeType::Cone},
             {"Box", engine::ParticleSystemShapeType::Box},
             {"Edge", engine::ParticleSystemShapeType::Edge}});

namespace engine {

namespace {

constexpr float kGravity = 9.81f;
// A cycle shorter than this would make the emission loop spin.
constexpr float kMinDuration = 0.05f;
// Simulate fast-forwards in steps no longer than a slow frame.
constexpr float kMaxSimulateStep = 1.0f / 30.0f;

// The pass walks a copy of the enabled list, so systems enabled or disabled
// by a stop action count from the next frame; both buffers keep their
// capacity, so a steady frame allocates nothing.
struct PassState {
    // Kept free of duplicates by OnEnable and pruned by OnDisable; its order is the order in which
    // systems are stepped.
    std::vector<Ref<ParticleSystem>> enabled;
    std::vector<Ref<ParticleSystem>> walk;
    // Systems whose play ended in this pass and that have a stop action to run.
    std::vector<Ref<ParticleSystem>> ended;
};

// Built on the first call, so it is ready whichever static initialiser or component asks for it
// first.
PassState& Pass() {
    static PassState state;
    return state;
}

const RuntimeResetRegistrar kReset{[] {
    PassState& pass = Pass();
    pass.enabled.clear();
    pass.walk.clear();
    pass.ended.clear();
}};

const FrameHookRegistrar kFrameHook{FramePhase::Particles, [] { ParticleSystem::SimulateAll(); }};

// SplitMix64: small, fast, and the same on every platform.
std::uint64_t NextRandom(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

} // namespace

// --- control ---

template <class Action>
void ParticleSystem::ForSelfAndChildren(bool withChildren, Action action) {
    if (!withChildren) {
        action(*this);
        return;
    }
    BorrowedList<ParticleSystem*> systems;
    // The list is gathered before any action runs, so the actions don't disturb the search.
    if (const GameObject* owner = gameObject()) owner->GetComponentsInChildren(*systems, true);
    for (ParticleSystem* system : *systems) action(*system);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& system) { system.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForSelfAndChildren(withChildren, [behavior](ParticleSystem& system) { system.StopSelf(behavior); });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& system) {
        // An idle system must not become paused: PlaySelf would then take the next Play for a
        // resume, clear the flag and start nothing.
        if (system._run->playing || !system._particles->empty()) system._run->paused = true;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    // The run state is untouched, so cycle time, carry and generator carry on from where they
    // were.
    ForSelfAndChildren(withChildren, [](ParticleSystem& system) { system._particles->clear(); });
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
    ForSelfAndChildren(withChildren, [seconds, restart](ParticleSystem& system) {
        if (restart) {
            system._particles->clear();
            system.ResetRun();
        }
        if (!system._run->playing) system.BeginRun();
        // A span of 0.05 s runs as one step of 1/30 s and one of about 0.017 s. A negative span
        // counts as zero, which still begins the play and pauses it.
        for (float left = std::max(seconds, 0.0f); left > 0.0f; left -= kMaxSimulateStep)
            system.Step(std::min(left, kMaxSimulateStep));
        // The pass skips paused systems, so the result holds until Play resumes it. If the play
        // ran out during the fast-forward, its stop action comes due in the first pass after that.
        system._run->paused = true;
    });
}

void ParticleSystem::Emit(int count) {
    // A negative limit is raised to zero first; cast as it is, it would become a huge size and the
    // reserve would throw.
    _particles->reserve(static_cast<std::size_t>(std::max(main.maxParticles, 0)));
    // Zero marks a generator not yet seeded. A system that has played before continues its old
    // sequence here instead of starting a new one.
    if (_run->random == 0 && !_run->playing) Seed();
    for (int i = 0; i < count; ++i) EmitOne(0.0f, Gravity());
}

void ParticleSystem::PlaySelf() {
    if (!isActiveAndEnabled()) return;
    // Resuming comes before the playing check because a paused play still counts as playing. Cycle
    // time, generator and particles are kept.
    if (_run->paused) {
        _run->paused = false;
        return;
    }
    if (_run->playing) return;
    BeginRun();
}

// The stop action stays armed, so a play stopped early still owes it: once the last particle has
// died, or in the next pass when the particles are cleared here.
void ParticleSystem::StopSelf(ParticleSystemStopBehavior behavior) {
    _run->playing = false;
    _run->emitting = false;
    _run->paused = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) _particles->clear();
}

// This also zeroes the generator state, so a later Emit on the idle system seeds it again.
void ParticleSystem::ResetRun() { _run = RunState{}; }

void ParticleSystem::Seed() {
    const unsigned seed = main.useAutoRandomSeed ? static_cast<unsigned>(Random::Range(1, INT_MAX)) : main.randomSeed;
    // The seed alters the low 32 bits at most, so the result can't be zero, the value Emit reads
    // as unseeded, even for seed 0.
    _run->random = 0x2545F4914F6CDD1Dull ^ seed;
}

// Particles left from an earlier play are not removed; they live on beside the new ones, and the
// play ends when both are gone.
void ParticleSystem::BeginRun() {
    _particles->reserve(static_cast<std::size_t>(std::max(main.maxParticles, 0)));
    RunState& run = *_run;
    run.playing = true;
    run.emitting = true;
    run.paused = false;
    run.stopActionArmed = true;
    run.time = 0.0f;
    run.rateCarry = 0.0f;
    // Must come before the delay is sampled, or that draw would use the previous play's generator
    // state.
    Seed();
    run.delayRemaining = std::max(Sample(main.startDelay), 0.0f);
}

// --- simulation ---

void ParticleSystem::Step(float seconds) {
    // With no time passing nothing moves or is born, so a time scale of zero freezes the system.
    if (seconds <= 0.0f) return;
    const Vector3 gravity = Gravity();
    std::vector<Particle>& living = *_particles;
    // Old particles move before new ones are added, because EmitOne ages a newborn itself; the
    // other order would age it twice.
    for (Particle& particle : living) Advance(particle, seconds, gravity);
    std::erase_if(living, [](const Particle& particle) { return particle.remainingLifetime <= 0.0f; });

    RunState& run = *_run;
    if (!run.emitting) return;
    float left = seconds;
    // The start delay eats the front of the step: with 0.02 s still to wait, a step of 0.05 s
    // leaves 0.03 s for emission.
    const float waited = std::min(run.delayRemaining, left);
    run.delayRemaining -= waited;
    left -= waited;
    const float duration = std::max(main.duration, kMinDuration);
    // One turn per piece of cycle. With a duration of 1, time at 0.9 and 0.3 s left, the first
    // turn emits over 0.9 to 1 with 0.2 s still after it, and the second over 0 to 0.2 of the next
    // cycle.
    while (left > 0.0f && run.emitting) {
        // The cycle's end is hit exactly, so a wrap never depends on rounding.
        const float from = std::min(run.time, duration);
        const bool reachesEnd = left >= duration - from;
        const float to = reachesEnd ? duration : from + left;
        left = reachesEnd ? left - (duration - from) : 0.0f;
        EmitCycleSpan(from, to, left, gravity);
        run.time = to;
        if (reachesEnd) {
            if (main.loop)
                run.time = 0.0f;
            else
                run.emitting = false;
        }
    }
}

// Emits what the cycle owes over [from, to); `after` is the rest of the
// frame still to run once `to` is reached, so each particle is born already
// aged by the time it would have lived by the frame's end.
void ParticleSystem::EmitCycleSpan(float from, float to, float after, Vector3 gravity) {
    if (!emission.enabled) return;
    if (emission.rateOverTime > 0.0f) {
        const float owedBefore = _run->rateCarry;
        // With rate 10, carry 0.5 and a span of 0.07 s, 1.2 particles are owed: one is born 0.05 s
        // into the span, so 0.02 s before its end, and 0.2 is carried on.
        const float owed = owedBefore + emission.rateOverTime * (to - from);
        const int count = static_cast<int>(owed);
        for (int k = 0; k < count; ++k) {
            const float bornAt = from + (static_cast<float>(k + 1) - owedBefore) / emission.rateOverTime;
            // Rounding can put the last birth a hair past the span's end, hence the floor at zero.
            EmitOne(std::max(to - bornAt, 0.0f) + after, gravity);
        }
        // The carry survives the wrap of a cycle, so the spacing stays even across it. Particles
        // refused because the system is full are not owed later.
        _run->rateCarry = owed - static_cast<float>(count);
    }
    for (const ParticleBurst& burst : emission.bursts) {
        const bool repeats = burst.repeatInterval > 0.0f;
        // A count of zero or less sets no limit of its own; the cycle's end bounds the repeats.
        const int lastCycle = burst.cycleCount > 0 ? burst.cycleCount - 1 : INT_MAX;
        int first = 0;
        int last = 0;
        if (repeats) {
            // The first and last repeats inside [from, to). For time 0.1, interval 0.25 and a span
            // of 0.3 to 0.7, first is 1 and last is 2: bursts at 0.35 and 0.6.
            first = std::max(0, static_cast<int>(std::ceil((from - burst.time) / burst.repeatInterval)));
            // The end is excluded so that a burst on the border of two spans fires once, in the
            // later one. A burst timed at the cycle's duration or beyond therefore doesn't fire.
            last = std::min(lastCycle, static_cast<int>(std::ceil((to - burst.time) / burst.repeatInterval)) - 1);
        } else if (!(burst.time >= from && burst.time < to)) {
            continue;
        }
        for (int cycle = first; cycle <= last; ++cycle) {
            const float at = burst.time + static_cast<float>(cycle) * (repeats ? burst.repeatInterval : 0.0f);
            // Checks the computed time itself, since rounding in the divisions above can let in a
            // neighbouring repeat.
            if (at < from || at >= to) continue;
            const int low = std::min(burst.minCount, burst.maxCount);
            const int high = std::max(burst.minCount, burst.maxCount);
            // Rounds to the nearest count, so both bounds can occur: between 2 and 4, a draw of
            // 0.3 gives 3 and one of 0.75 gives 4. Reversed bounds are accepted.
            const int count = low + static_cast<int>(NextFloat() * static_cast<float>(high - low) + 0.5f);
            for (int i = 0; i < count; ++i) EmitOne(to - at + after, gravity);
        }
    }
}

void ParticleSystem::EmitOne(float age, Vector3 gravity) {
    std::vector<Particle>& living = *_particles;
    // A full system drops the particle before drawing any numbers. The limit also keeps push_back
    // within the storage reserved for it.
    if (static_cast<int>(living.size()) >= main.maxParticles) return;

    // Where the shape puts it and which way it leaves, in the system's space.
    Vector3 position;
    Vector3 direction = Vector3::up;
    if (shape.enabled) {
        // Drawn for the box and the edge too, which don't use it; moving it into the cases would
        // change what a given seed produces.
        const float arc = shape.arc * Mathf::Deg2Rad * NextFloat();
        switch (shape.shapeType) {
            case ParticleSystemShapeType::Circle: {
                direction = Vector3(Mathf::Cos(arc), Mathf::Sin(arc), 0.0f);
                // The square root spreads particles evenly over the disc's area; a plain draw
                // would crowd the centre. A draw of 0.25 lands at half the radius, which encloses
                // a quarter of the area.
                position = direction * (shape.radius * Mathf::Sqrt(NextFloat()));
                break;
            }
            case ParticleSystemShapeType::Cone: {
                const Vector3 radial(Mathf::Cos(arc), 0.0f, Mathf::Sin(arc));
                const float share = Mathf::Sqrt(NextFloat());
                position = radial * (shape.radius * share);
                // The same share sets distance and tilt, so particles fan out: straight up at the
                // centre, the full angle at the rim, 12.5 degrees halfway out for an angle of 25.
                const float tilt = shape.angle * Mathf::Deg2Rad * share;
                direction = Vector3::up * Mathf::Cos(tilt) + radial * Mathf::Sin(tilt);
                break;
            }
            case ParticleSystemShapeType::Box: {
                const float x = NextFloat() - 0.5f;
                const float y = NextFloat() - 0.5f;
                const float z = NextFloat() - 0.5f;
                position = Vector3(x * shape.scale.x, y * shape.scale.y, z * shape.scale.z);
                break;
            }
            case ParticleSystemShapeType::Edge:
                position = Vector3((NextFloat() * 2.0f - 1.0f) * shape.radius, 0.0f, 0.0f);
                break;
        }
    }
    if (main.simulationSpace == ParticleSystemSimulationSpace::World) {
        const Transform* own = transform();
        // Must end in the space simulationFrame names, since the renderer applies that transform
        // to get back to the scene.
        position = own->TransformPoint(position);
        direction = own->TransformDirection(direction);
        if (const Transform* canvas = CanvasLink::CanvasAbove(own)) {
            position = canvas->InverseTransformPoint(position);
            direction = canvas->InverseTransformDirection(direction);
        }
    }

    Particle particle;
    particle.position = position;
    // Each Sample draws exactly one number, even for a constant, so the order of these lines is
    // part of what a seed means.
    particle.velocity = direction * Sample(main.startSpeed);
    particle.startLifetime = std::max(Sample(main.startLifetime), 0.0f);
    particle.remainingLifetime = particle.startLifetime;
    particle.startSize = Sample(main.startSize);
    particle.rotation = Sample(main.startRotation);
    // One draw blends the whole colour, so the result lies between the two colours instead of
    // mixing channels independently.
    const float tint = NextFloat();
    particle.startColor = Color::LerpUnclamped(main.startColor.min, main.startColor.max, tint);
    if (rotationOverLifetime.enabled) particle.angularVelocity = Sample(rotationOverLifetime.angularVelocity);
    if (age > 0.0f) Advance(particle, age, gravity);
    // A particle whose life is shorter than its age at the frame's end, or whose lifetime is zero,
    // is not added.
    if (particle.remainingLifetime > 0.0f) living.push_back(particle);
}

void ParticleSystem::Advance(Particle& particle, float seconds, Vector3 gravity) const {
    particle.remainingLifetime -= seconds;
    // Velocity changes before position, so a particle at rest under full gravity gains 0.981
    // downwards in a 0.1 s step and moves 0.0981. The drift is added to the movement alone; stored
    // in the velocity, it would build up step by step.
    particle.velocity += gravity * seconds;
    const Vector3 drift = velocityOverLifetime.enabled ? velocityOverLifetime.linear : Vector3::zero;
    particle.position += (particle.velocity + drift) * seconds;
    particle.rotation += particle.angularVelocity * seconds;
}

// Gravity pulls down the scene (or the canvas); a local system feels it in
// its own axes.
Vector3 ParticleSystem::Gravity() const {
    if (main.gravityModifier == 0.0f) return Vector3::zero;
    const Vector3 down(0.0f, -kGravity * main.gravityModifier, 0.0f);
    if (main.simulationSpace == ParticleSystemSimulationSpace::World) return down;
    return transform()->InverseTransformDirection(down);
}

float ParticleSystem::NextFloat() {
    // The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
    return static_cast<float>(NextRandom(_run->random) >> 40) / static_cast<float>(1u << 24);
}

bool ParticleSystem::FinishIfEnded() {
    RunState& run = *_run;
    // An empty system that is still emitting has not ended: it may be waiting out its delay or be
    // between births.
    if (run.emitting || !_particles->empty()) return false;
    run.playing = false;
    // Disarming while reporting makes this true at most once per play.
    const bool armed = run.stopActionArmed;
    run.stopActionArmed = false;
    return armed;
}

void ParticleSystem::RunStopAction() {
    switch (main.stopAction) {
        case ParticleSystemStopAction::None:
            break;
        case ParticleSystemStopAction::Disable:
            gameObject()->SetActive(false);
            break;
        case ParticleSystemStopAction::Destroy:
            Object::Destroy(gameObject());
            break;
        case ParticleSystemStopAction::Callback:
            stopped.Invoke();
            break;
    }
}

void ParticleSystem::SimulateAll() {
    PassState& pass = Pass();
    pass.walk.assign(pass.enabled.begin(), pass.enabled.end());
    pass.ended.clear();
    for (const Ref<ParticleSystem>& ref : pass.walk) {
        ParticleSystem* system = ref.Get();
        if (!system || !system->isActiveAndEnabled() || system->_run->paused) continue;
        // An armed system is stepped even when stopped and empty, so that FinishIfEnded can still
        // report its end.
        if (!system->_run->playing && system->_particles->empty() && !system->_run->stopActionArmed) continue;
        system->Step(system->main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
        // FinishIfEnded has to come first: it also clears the playing flag, which a system without
        // a stop action needs before it can be played again.
        if (system->FinishIfEnded() && system->main.stopAction != ParticleSystemStopAction::None)
            pass.ended.push_back(ref);
    }
    // Stop actions run once every system has moved, so deactivating one
    // never happens inside another's step or any component's callback.
    for (const Ref<ParticleSystem>& ref : pass.ended)
        if (ParticleSystem* system = ref.Get()) system->RunStopAction();
}

// --- queries ---

int ParticleSystem::GetParticles(std::span<Particle> out) const {
    // When `out` is too small, the particles added earliest are the ones copied, as removal keeps
    // their order.
    const std::size_t count = std::min(out.size(), _particles->size());
    std::copy_n(_particles->begin(), count, out.begin());
    return static_cast<int>(count);
}

float ParticleSystem::CurrentSize(const Particle& particle) const {
    if (!sizeOverLifetime.enabled) return particle.startSize;
    return particle.startSize * sizeOverLifetime.size.Evaluate(particle.normalizedAge());
}

Color ParticleSystem::CurrentColor(const Particle& particle) const {
    if (!colorOverLifetime.enabled) return particle.startColor;
    return particle.startColor * colorOverLifetime.color.Evaluate(particle.normalizedAge());
}

// Null means positions are already in scene coordinates.
const Transform* ParticleSystem::simulationFrame() const {
    if (main.simulationSpace == ParticleSystemSimulationSpace::Local) return transform();
    return CanvasLink::CanvasAbove(transform());
}

// --- lifecycle ---

void ParticleSystem::OnEnable() {
    auto& enabled = Pass().enabled;
    const Ref<ParticleSystem> self(this);
    // A second entry would step the system twice a frame.
    if (std::find(enabled.begin(), enabled.end(), self) == enabled.end()) enabled.push_back(self);
    if (main.playOnAwake) PlaySelf();
}

// A system switched off forgets its play: its particles vanish and no stop
// action is owed; enabling it again starts afresh.
void ParticleSystem::OnDisable() {
    const Ref<ParticleSystem> self(this);
    // References whose system is gone are swept out along with this one.
    std::erase_if(Pass().enabled, [&](const Ref<ParticleSystem>& ref) { return ref == self || !ref; });
    _particles->clear();
    ResetRun();
}

} // namespace engine
