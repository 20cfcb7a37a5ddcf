/*
 * Counts currentDuration down and jumps when it runs out. Start fills it first, so with a positive
 * duration the object rests where it was placed until the first jump.
 */
#include "flumo/vfx/NoiseVFX.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"

namespace Flumo {

void NoiseVFX::Start() { currentDuration = duration; }

void NoiseVFX::Update() {
    if (currentDuration.get() <= 0.0f) {
        currentDuration = duration;
        const engine::Vector2 jump = engine::Random::insideUnitCircle() * strength;
        transform()->SetLocalPosition(engine::Vector3(jump.x, jump.y, 0.0f));
    }
    currentDuration.get() -= engine::Time::deltaTime();
}

} // namespace Flumo
