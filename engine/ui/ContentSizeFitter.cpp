/*
 * Fits a rect to its own layout sizes, one axis at a time, when the layout calls come in. Setting
 * changes, enabling, disabling and resizes only mark the rect for rebuild.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
    if (_horizontalFit == mode) return;
    _horizontalFit = mode;
    SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
    if (_verticalFit == mode) return;
    _verticalFit = mode;
    SetDirty();
}

void ContentSizeFitter::SetLayoutHorizontal() { HandleSelfFittingAlongAxis(0); }
void ContentSizeFitter::SetLayoutVertical() { HandleSelfFittingAlongAxis(1); }

// Axis 0 is horizontal, 1 vertical; with PreferredSize and Unconstrained set respectively, axis 0
// is resized and axis 1 returns early.
void ContentSizeFitter::HandleSelfFittingAlongAxis(int axis) {
    const FitMode fit = axis == 0 ? _horizontalFit : _verticalFit;
    if (fit == FitMode::Unconstrained) return;
    RectTransform* rect = rectTransform();
    const float size =
        fit == FitMode::MinSize ? LayoutUtility::GetMinSize(rect, axis) : LayoutUtility::GetPreferredSize(rect, axis);
    rect->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
}

void ContentSizeFitter::SetDirty() {
    // Changes made while inactive are still stored; OnEnable requests the rebuild that applies
    // them.
    if (!IsActive()) return;
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void ContentSizeFitter::OnRectTransformDimensionsChange() { SetDirty(); }

void ContentSizeFitter::OnEnable() {
    UIBehaviour::OnEnable();
    SetDirty();
}

void ContentSizeFitter::OnDisable() {
    // Marked directly, since SetDirty would drop the request if IsActive() is already false.
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
    UIBehaviour::OnDisable();
}

} // namespace engine
