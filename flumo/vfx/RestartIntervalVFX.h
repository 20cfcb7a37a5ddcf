#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transient.h"

namespace Flumo {

// Blinks a target: each time more than `interval` seconds have passed since
// the last switch, isActivated flips and the target follows it, so the
// target blinks with a period of twice the interval.
class RestartIntervalVFX : public engine::Behaviour {
    ENGINE_OBJECT(RestartIntervalVFX, engine::Behaviour, "Flumo", 0)

public:
    RestartIntervalVFX() = default;
    RestartIntervalVFX(const RestartIntervalVFX& other) = default;

    float interval = 1.0f;
    bool isActivated = false;
    engine::Ref<engine::GameObject> target;

protected:
    void Update() override;

private:
    engine::Transient<float> clock;
};

} // namespace Flumo
