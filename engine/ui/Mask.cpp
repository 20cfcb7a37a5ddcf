/*
 * Tests raycasts against the object's rect and marks graphics' materials dirty when the masking
 * changes. Enabling and disabling affect the graphics found through the object's children, while
 * showMaskGraphic touches only the mask's own graphic.
 */
#include "engine/ui/Mask.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

Graphic* Mask::graphic() const { return GetComponent<Graphic>(); }

bool Mask::MaskEnabled() const { return isActiveAndEnabled() && graphic() != nullptr; }

void Mask::SetShowMaskGraphic(bool value) {
    if (_showMaskGraphic == value) return;
    _showMaskGraphic = value;
    if (Graphic* g = graphic()) g->SetMaterialDirty();
}

bool Mask::IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) {
    // A disabled mask accepts every point, so it stops filtering without being removed.
    if (!isActiveAndEnabled()) return true;
    return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint, eventCamera);
}

void Mask::MarkGraphicsBelowDirty() {
    GameObject* go = gameObject();
    if (!go) return;
    for (Graphic* g : go->GetComponentsInChildren<Graphic>()) g->SetMaterialDirty();
}

void Mask::OnEnable() {
    UIBehaviour::OnEnable();
    MarkGraphicsBelowDirty();
}

void Mask::OnDisable() {
    MarkGraphicsBelowDirty();
    UIBehaviour::OnDisable();
}

} // namespace engine
