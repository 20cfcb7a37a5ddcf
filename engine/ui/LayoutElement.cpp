/*
 * Stores layout sizes for an object and marks its layout for rebuild when one changes. The setters
 * go through AssignIfChanged, so writing an equal value marks nothing; enabling, disabling, a new
 * parent and animated properties mark it as well.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/PropertyAssign.h"

namespace engine {


// Changes made while inactive are stored without a mark; OnEnable marks the layout later, so they
// are not lost.
void LayoutElement::SetDirty() {
    if (!IsActive()) return;
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void LayoutElement::SetIgnoreLayout(bool value) {
    if (!AssignIfChanged(_ignoreLayout, value)) return;
    Component::NoteStateChange();  // the object's layout roles change with it
    SetDirty();
}
void LayoutElement::SetMinWidth(float value) {
    if (AssignIfChanged(_minWidth, value)) SetDirty();
}
void LayoutElement::SetMinHeight(float value) {
    if (AssignIfChanged(_minHeight, value)) SetDirty();
}
void LayoutElement::SetPreferredWidth(float value) {
    if (AssignIfChanged(_preferredWidth, value)) SetDirty();
}
void LayoutElement::SetPreferredHeight(float value) {
    if (AssignIfChanged(_preferredHeight, value)) SetDirty();
}
void LayoutElement::SetFlexibleWidth(float value) {
    if (AssignIfChanged(_flexibleWidth, value)) SetDirty();
}
void LayoutElement::SetFlexibleHeight(float value) {
    if (AssignIfChanged(_flexibleHeight, value)) SetDirty();
}
void LayoutElement::SetLayoutPriority(int value) {
    if (AssignIfChanged(_layoutPriority, value)) SetDirty();
}

void LayoutElement::OnEnable() {
    UIBehaviour::OnEnable();
    SetDirty();
}

void LayoutElement::OnDisable() {
    // Marks directly, not through SetDirty, so the request does not hang on IsActive while the
    // component is being switched off.
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
    UIBehaviour::OnDisable();
}

void LayoutElement::OnTransformParentChanged() { SetDirty(); }
void LayoutElement::OnDidApplyAnimationProperties() { SetDirty(); }

} // namespace engine
