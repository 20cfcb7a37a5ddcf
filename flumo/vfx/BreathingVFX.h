#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Transient.h"

namespace Flumo {

// Makes its object breathe: the local scale swings around 1 on one axis
// (1 + mul * sin(clock)), the other two axes held at 1. Each object starts
// at a random phase so a crowd breathes out of step.
class BreathingVFX : public engine::Behaviour {
    ENGINE_OBJECT(BreathingVFX, engine::Behaviour, "Flumo", 0)

public:
    enum class Asix { X = 0, Y = 1, Z = 2 };

    BreathingVFX() = default;
    BreathingVFX(const BreathingVFX& other) = default;

    Asix asix = Asix::X;
    // Radians per second.
    float time = 5.0f;
    // Amplitude around 1.
    float mul = 0.1f;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Transient<float> clock;
};

} // namespace Flumo
