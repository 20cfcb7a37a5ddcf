#include "engine/ui/LayoutElement.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
template <class T>
bool Assign(T& field, T value) {
    if (field == value) return false;
    field = value;
    return true;
}
} // namespace

void LayoutElement::SetDirty() {
    if (!IsActive()) return;
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void LayoutElement::SetIgnoreLayout(bool value) {
    if (Assign(_ignoreLayout, value)) SetDirty();
}
void LayoutElement::SetMinWidth(float value) {
    if (Assign(_minWidth, value)) SetDirty();
}
void LayoutElement::SetMinHeight(float value) {
    if (Assign(_minHeight, value)) SetDirty();
}
void LayoutElement::SetPreferredWidth(float value) {
    if (Assign(_preferredWidth, value)) SetDirty();
}
void LayoutElement::SetPreferredHeight(float value) {
    if (Assign(_preferredHeight, value)) SetDirty();
}
void LayoutElement::SetFlexibleWidth(float value) {
    if (Assign(_flexibleWidth, value)) SetDirty();
}
void LayoutElement::SetFlexibleHeight(float value) {
    if (Assign(_flexibleHeight, value)) SetDirty();
}
void LayoutElement::SetLayoutPriority(int value) {
    if (Assign(_layoutPriority, value)) SetDirty();
}

void LayoutElement::OnEnable() {
    UIBehaviour::OnEnable();
    SetDirty();
}

void LayoutElement::OnDisable() {
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
    UIBehaviour::OnDisable();
}

void LayoutElement::OnTransformParentChanged() { SetDirty(); }
void LayoutElement::OnDidApplyAnimationProperties() { SetDirty(); }

} // namespace engine
