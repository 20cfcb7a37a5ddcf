#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
}

namespace Flumo {

// A glow that fades in and out: the sprite's alpha swings between the
// midpoint of `from` and `to` and `to`, on the scaled game clock; red, green
// and blue stay.
class FadeGlowVFX : public engine::Behaviour {
    ENGINE_OBJECT(FadeGlowVFX, engine::Behaviour, "Flumo", 0)

public:
    FadeGlowVFX() = default;
    FadeGlowVFX(const FadeGlowVFX& other) = default;

    float speed = 0.2f;
    float from = 0.0f;
    float to = 1.0f;
    engine::Ref<engine::SpriteRenderer> sr;

    // Maps value from the range from1..to1 onto from2..to2.
    static float Remap(float value, float from1, float to1, float from2, float to2);

protected:
    void Update() override;
};

} // namespace Flumo
