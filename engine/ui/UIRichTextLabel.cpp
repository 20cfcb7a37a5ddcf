#include "engine/ui/UIRichTextLabel.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void UIRichTextLabel::SetColor(Color value) {
    if (_color.r == value.r && _color.g == value.g && _color.b == value.b && _color.a == value.a) return;
    _color = value;
    // The colour is baked into the vertex colours by the layout.
    MarkChanged();
}

void UIRichTextLabel::UpdateVertexData() { UpdateGeometry(); }

void UIRichTextLabel::UpdateGeometry() { MaskableGraphic::UpdateGeometry(); }

void UIRichTextLabel::OnRectTransformDimensionsChange() {
    if (!IsActive()) return;
    MarkAreaChanged();
}

Vector2 UIRichTextLabel::labelSize() const {
    const RectTransform* rt = rectTransform();
    return rt ? rt->rect().size() : Vector2::zero;
}

Vector2 UIRichTextLabel::labelPivot() const {
    const RectTransform* rt = rectTransform();
    return rt ? rt->pivot() : Vector2(0.5f, 0.5f);
}

void UIRichTextLabel::OnLabelChanged() {
    SetVerticesDirty();
    SetLayoutDirty();
}

void UIRichTextLabel::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    LayoutIfNeeded(false);
    AppendGeometry(vh);
}

} // namespace engine
