/*
 * Advances a private phase every frame and writes the whole local scale from it, so a scale set
 * elsewhere is overwritten.
 */
#include "flumo/vfx/BreathingVFX.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/EnumRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"

ENGINE_ENUM(Flumo::BreathingVFX::Asix, "BreathingVFX.Asix", "Flumo",
            {{"X", Flumo::BreathingVFX::Asix::X}, {"Y", Flumo::BreathingVFX::Asix::Y}, {"Z", Flumo::BreathingVFX::Asix::Z}});

namespace Flumo {

void BreathingVFX::Start() { clock = engine::Random::Range(-5.0f, 5.0f); }

void BreathingVFX::Update() {
    // The phase is accumulated, so changing time alters the pace without a jump. At 5 a breath
    // takes about 1.26 seconds.
    clock.get() += engine::Time::deltaTime() * time;
    const float breath = 1.0f + mul * std::sin(clock.get());
    engine::Vector3 scale(1.0f, 1.0f, 1.0f);
    switch (asix) {
    case Asix::X: scale.x = breath; break;
    case Asix::Y: scale.y = breath; break;
    case Asix::Z: scale.z = breath; break;
    }
    transform()->SetLocalScale(scale);
}

} // namespace Flumo
