#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Transient.h"
#include "engine/render/Material.h"

namespace engine {
class Routine;
class SpriteRenderer;
} // namespace engine

namespace Flumo {

// Flashes a sprite: Flash() shows it with the flash material for `duration`
// scaled seconds, then puts its own material back. A flash during a flash
// starts the wait again. A flash cut short (the component disabled or
// destroyed) puts the material back at once.
class FlashVFX : public engine::Behaviour {
    ENGINE_OBJECT(FlashVFX, engine::Behaviour, "Flumo", 0)

public:
    FlashVFX() = default;
    FlashVFX(const FlashVFX& other) = default;

    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    std::shared_ptr<engine::Material> flashMaterial;
    float duration = 0.0f;

    float Duration() const { return duration; }
    void Flash();

protected:
    void Start() override;
    void OnDisable() override;

private:
    engine::Routine FlashRoutine();
    void CaptureOriginal();
    void RestoreOriginal();

    engine::Transient<std::shared_ptr<engine::Material>> originalMaterial;
    engine::Transient<bool> _originalCaptured;
    engine::Transient<engine::RoutineHandle> flashRoutine;
    engine::Transient<bool> _flashing;
};

} // namespace Flumo
