#pragma once

#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/Vector3.h"

namespace engine {

// Where particles live once emitted: moving with the system's transform
// (Local) or left behind in the scene (World). Under a canvas "the scene" is
// the canvas's own space, so effects on a HUD keep the canvas's units.
enum class ParticleSystemSimulationSpace { Local = 0, World = 1 };

// What happens once a play has ended: emission stopped and the last particle died.
enum class ParticleSystemStopAction {
    None = 0,
    Disable = 1,   // the system's object is deactivated after the particle pass
    Destroy = 2,   // the system's object is destroyed
    Callback = 3,  // the system's `stopped` event is raised
};

enum class ParticleSystemStopBehavior {
    StopEmittingAndClear = 0,  // the living particles vanish at once
    StopEmitting = 1,          // the living particles live out their lifetimes
};

// The volume new particles start in and the direction they leave it by.
// Directions are along the shape's local +y (the 2D "up"), except the circle,
// which emits outwards.
enum class ParticleSystemShapeType {
    Circle = 0,  // in the xy plane, radius and arc
    Cone = 1,    // from a disc of `radius` about +y, opening by `angle`, within `arc`
    Box = 2,     // inside a box of size `scale`, centred on the transform
    Edge = 3,    // on a line along x of length 2 * radius
};

// A number that is constant or drawn per particle between two bounds.
struct MinMaxFloat {
    float min = 0.0f;
    float max = 0.0f;

    constexpr MinMaxFloat() = default;
    constexpr MinMaxFloat(float constant) : min(constant), max(constant) {}
    constexpr MinMaxFloat(float min, float max) : min(min), max(max) {}
    // Blends the bounds by t in [0, 1].
    constexpr float Lerp(float t) const { return min + (max - min) * t; }
};

// A colour that is constant or drawn per particle between two colours.
struct MinMaxColor {
    Color min = Color::white;
    Color max = Color::white;

    constexpr MinMaxColor() = default;
    constexpr MinMaxColor(Color constant) : min(constant), max(constant) {}
    constexpr MinMaxColor(Color min, Color max) : min(min), max(max) {}
};

// One living particle, in the system's simulation space (angles in degrees).
struct Particle {
    Vector3 position;
    Vector3 velocity;
    float rotation = 0.0f;
    float angularVelocity = 0.0f;
    float startSize = 1.0f;
    Color startColor = Color::white;
    float startLifetime = 1.0f;
    float remainingLifetime = 1.0f;

    // Share of its life already lived, 0 at birth and 1 at death.
    float normalizedAge() const {
        return startLifetime > 0.0f ? 1.0f - remainingLifetime / startLifetime : 1.0f;
    }
};

// A burst of `minCount`..`maxCount` particles at `time` seconds into the
// system's cycle, repeated `cycleCount` times (0: as often as the cycle
// allows) every `repeatInterval` seconds.
struct ParticleBurst {
    float time = 0.0f;
    int minCount = 30;
    int maxCount = 30;
    int cycleCount = 1;
    float repeatInterval = 0.01f;

    ParticleBurst() = default;
    ParticleBurst(float time, int count) : time(time), minCount(count), maxCount(count) {}
    ParticleBurst(float time, int minCount, int maxCount, int cycleCount = 1, float repeatInterval = 0.01f)
        : time(time), minCount(minCount), maxCount(maxCount), cycleCount(cycleCount), repeatInterval(repeatInterval) {}
};

// The settings every system has.
struct ParticleMainModule {
    float duration = 5.0f;  // one cycle, seconds
    bool loop = true;
    MinMaxFloat startDelay = 0.0f;
    MinMaxFloat startLifetime = 5.0f;
    MinMaxFloat startSpeed = 5.0f;
    MinMaxFloat startSize = 1.0f;
    MinMaxFloat startRotation = 0.0f;  // degrees
    MinMaxColor startColor;
    float gravityModifier = 0.0f;  // times 9.81 units per second squared, downwards
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    bool playOnAwake = true;  // plays whenever the system is enabled
    int maxParticles = 1000;
    bool useUnscaledTime = false;
    ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
    // The seed of every play when useAutoRandomSeed is off; with it on, each
    // play draws a new seed from the engine's generator.
    unsigned randomSeed = 0;
    bool useAutoRandomSeed = true;
};

struct ParticleEmissionModule {
    bool enabled = true;
    float rateOverTime = 10.0f;  // particles per second
    std::vector<ParticleBurst> bursts;
};

struct ParticleShapeModule {
    bool enabled = true;
    ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
    float radius = 1.0f;
    float angle = 25.0f;  // degrees
    float arc = 360.0f;   // degrees
    Vector3 scale = Vector3(1.0f, 1.0f, 1.0f);
};

// Tints each particle by a gradient over its life.
struct ParticleColorOverLifetimeModule {
    bool enabled = false;
    Gradient color;
};

// Multiplies each particle's start size by a curve over its life (0..1).
struct ParticleSizeOverLifetimeModule {
    bool enabled = false;
    AnimationCurve size;
};

// A constant velocity added to every particle's own, in simulation space.
struct ParticleVelocityOverLifetimeModule {
    bool enabled = false;
    Vector3 linear;
};

// Spins each particle at a speed drawn at its birth, degrees per second.
struct ParticleRotationOverLifetimeModule {
    bool enabled = false;
    MinMaxFloat angularVelocity = 45.0f;
};

} // namespace engine
