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

void UIRichTextLabel::OnLabelChanged(Change change) {
    SetVerticesDirty();
    // A new area always goes to the layout, which may size the label back. A new text or
    // setting goes only when it moves the sizes the label reports: otherwise laying out the
    // screen again would give the same rects, and a score changing every frame would pay for
    // it every frame.
    if (!IsActive()) return;
    if (change == Change::Area || PreferredSizeChanged()) SetLayoutDirty();
}

void UIRichTextLabel::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    LayoutIfNeeded(false);
    AppendGeometry(vh);
}

} // namespace engine
