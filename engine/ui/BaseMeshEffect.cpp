/*
 * Finds the graphic on the same object afresh at each change of the effect and marks its vertices
 * dirty, or does nothing when there is none.
 */
#include "engine/ui/BaseMeshEffect.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

Graphic* BaseMeshEffect::graphic() const { return GetComponent<Graphic>(); }

void BaseMeshEffect::SetGraphicDirty() {
    if (Graphic* g = graphic()) g->SetVerticesDirty();
}

void BaseMeshEffect::OnEnable() {
    UIBehaviour::OnEnable();
    SetGraphicDirty();
}

void BaseMeshEffect::OnDisable() {
    SetGraphicDirty();
    UIBehaviour::OnDisable();
}

void BaseMeshEffect::OnDidApplyAnimationProperties() { SetGraphicDirty(); }

} // namespace engine
