/*
 * Recomputes the sprite's alpha from the game time each frame and keeps no state of its own.
 */
#include "flumo/vfx/FadeGlowVFX.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace Flumo {

float FadeGlowVFX::Remap(float value, float from1, float to1, float from2, float to2) {
    // from1 and to1 must differ, as their distance is the divisor. Remap(5, 0, 10, 0, 1) gives
    // 0.5.
    return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

void FadeGlowVFX::Update() {
    engine::SpriteRenderer* renderer = sr.Get();
    if (!renderer) return;
    engine::Color color = renderer->color();
    color.a = from + (to - from) * ((std::fabs(std::sin(engine::Time::time() * speed)) + 1.0f) * 0.5f);
    renderer->SetColor(color);
}

} // namespace Flumo
