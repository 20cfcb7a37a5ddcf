/*
 * Flash captures the sprite's own material, replaces any running routine and starts a new one,
 * which swaps the material, waits and restores it.
 */
#include "flumo/vfx/FlashVFX.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/render/SpriteRenderer.h"

namespace Flumo {

void FlashVFX::Start() { CaptureOriginal(); }

void FlashVFX::CaptureOriginal() {
    // Taken once: a flash that starts before Start must not take the flash
    // material for the sprite's own.
    if (_originalCaptured) return;
    engine::SpriteRenderer* renderer = spriteRenderer.Get();
    if (!renderer) return;
    originalMaterial = renderer->material();
    _originalCaptured = true;
}

void FlashVFX::Flash() {
    CaptureOriginal();
    // The stopped routine never reaches its restore, so the flash material stays on until the new
    // routine ends.
    if (!flashRoutine->IsNull()) StopCoroutine(flashRoutine.get());
    flashRoutine = StartCoroutine(FlashRoutine());
}

engine::Routine FlashVFX::FlashRoutine() {
    if (engine::SpriteRenderer* renderer = spriteRenderer.Get()) renderer->SetMaterial(flashMaterial);
    _flashing = true;
    const float seconds = duration;
    co_yield engine::WaitForSeconds(seconds);
    RestoreOriginal();
    // Cleared so that the next Flash does not try to stop a finished routine.
    flashRoutine = engine::RoutineHandle();
}

void FlashVFX::RestoreOriginal() {
    _flashing = false;
    if (engine::SpriteRenderer* renderer = spriteRenderer.Get()) renderer->SetMaterial(originalMaterial.get());
}

void FlashVFX::OnDisable() {
    // Without a flash in progress the sprite's material is left alone; originalMaterial may not
    // even have been captured.
    if (!_flashing) return;
    if (!flashRoutine->IsNull()) StopCoroutine(flashRoutine.get());
    flashRoutine = engine::RoutineHandle();
    RestoreOriginal();
}

} // namespace Flumo
