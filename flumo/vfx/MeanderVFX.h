#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Transient.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Flumo {

// Sways its object: with w = sin(time * speed) it turns by angle * w
// degrees about z from its starting world rotation and slides pos * w along
// local x from its starting position. Each object starts at a random time.
class MeanderVFX : public engine::Behaviour {
    ENGINE_OBJECT(MeanderVFX, engine::Behaviour, "Flumo", 0)

public:
    MeanderVFX() = default;
    MeanderVFX(const MeanderVFX& other) = default;

    float pos = 0.0f;
    float angle = 5.0f;
    float speed = 2.0f;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Transient<engine::Quaternion> startRotation;
    engine::Transient<engine::Vector3> startPosition;
    engine::Transient<float> time;
};

} // namespace Flumo
