/*
 * Start picks one target, swaps in a cloned material and remembers both the target and the
 * material it replaced. Update writes the shader values to the clone, and OnDestroy undoes the
 * swap through whichever of _renderer and _graphic was set.
 */
#include "flumo/vfx/DissolveControlVFX.h"

#include "engine/core/GameObject.h"
#include "engine/base/Console.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "flumo/vfx/VfxTexts.h"

namespace Flumo {

void DissolveControlVFX::Start() {
    if (engine::Renderer* renderer = GetComponent<engine::Renderer>()) {
        _originalMaterial = renderer->sharedMaterial();
        // The clone keeps the dissolve values off a material that other objects may share. A
        // renderer without a material gets a new one.
        dissolveMaterialInstance = _originalMaterial.get() ? _originalMaterial.get()->Clone() : engine::Material::Create();
        renderer->SetMaterial(dissolveMaterialInstance.get());
        _renderer = engine::Ref<engine::Renderer>(renderer);
        return;
    }
    engine::Graphic* graphic = GetComponent<engine::Image>();
    if (!graphic) graphic = GetComponent<engine::RawImage>();
    if (!graphic) {
        engine::Console::LogWarning(VfxTexts::kNoCompatibleRenderer, gameObject());
        return;
    }
    _originalMaterial = graphic->material();
    dissolveMaterialInstance = _originalMaterial.get()->Clone();
    graphic->SetMaterial(dissolveMaterialInstance.get());
    _graphic = engine::Ref<engine::Graphic>(graphic);
}

void DissolveControlVFX::Update() {
    const std::shared_ptr<engine::Material>& copy = dissolveMaterialInstance.get();
    // There is no copy when Start found no target.
    if (!copy) return;
    copy->SetFloat(kDissolveThreshold, dissolveValue);
    // Without a configured texture the copy keeps the noise texture it was cloned with.
    if (texture) copy->SetTexture(kNoiseTex, texture);
}

void DissolveControlVFX::OnDestroy() {
    // Held by value, so the comparisons below still have the material while the members are reset.
    const std::shared_ptr<engine::Material> copy = dissolveMaterialInstance.get();
    if (!copy) return;
    // Only put the original back where our copy is still the one in use.
    if (engine::Renderer* renderer = _renderer->Get(); renderer && renderer->sharedMaterial() == copy) {
        renderer->SetMaterial(_originalMaterial.get());
    }
    if (engine::Graphic* graphic = _graphic->Get(); graphic && graphic->material() == copy) {
        graphic->SetMaterial(_originalMaterial.get());
    }
    dissolveMaterialInstance = nullptr;
    _originalMaterial = nullptr;
}

} // namespace Flumo
