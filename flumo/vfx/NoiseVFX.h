#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Transient.h"

namespace Flumo {

// Jitters its object: every `duration` seconds (every frame when 0) the
// local position jumps to a random point of the circle of radius `strength`
// around the origin, at z = 0.
class NoiseVFX : public engine::Behaviour {
    ENGINE_OBJECT(NoiseVFX, engine::Behaviour, "Flumo", 0)

public:
    NoiseVFX() = default;
    NoiseVFX(const NoiseVFX& other) = default;

    float strength = 0.1f;
    // Seconds between jumps.
    float duration = 0.0f;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Transient<float> currentDuration;
};

} // namespace Flumo
