/*
 * Draws a rich-text label in the world, without a canvas rect. A change queues the label with
 * CanvasUpdateRegistry, whose PreRender step lays out the text and rebuilds the mesh. Layout works
 * in text units: the size is divided by _unitsPerText going in, and the vertices are multiplied by
 * it coming out.
 */
#include "engine/ui/WorldRichTextLabel.h"

#include "engine/base/Console.h"
#include "engine/ui/CanvasUpdateRegistry.h"

namespace engine {

// The mesh is not copied; the new label starts with an empty one.
WorldRichTextLabel::WorldRichTextLabel(const WorldRichTextLabel& other)
    : Behaviour(other),
      RichTextLabel(other),
      ICanvasElement(other),
      _color(other._color),
      _size(other._size),
      _pivot(other._pivot),
      _unitsPerText(other._unitsPerText),
      _sortingOrder(other._sortingOrder) {}

void WorldRichTextLabel::SetColor(Color value) {
    if (_color.r == value.r && _color.g == value.g && _color.b == value.b && _color.a == value.a) return;
    _color = value;
    MarkChanged();
}

void WorldRichTextLabel::SetSize(Vector2 size) {
    if (size.x == _size.x && size.y == _size.y) return;
    _size = size;
    MarkAreaChanged();
}

void WorldRichTextLabel::SetPivot(Vector2 pivot) {
    if (pivot.x == _pivot.x && pivot.y == _pivot.y) return;
    _pivot = pivot;
    MarkChanged();
}

void WorldRichTextLabel::SetUnitsPerText(float value) {
    // Written as a negation so that NaN is refused too. Zero would break the division in
    // labelSize.
    if (!(value > 0.0f)) {
        Console::LogError("A world label's units per text unit must be positive.", this);
        return;
    }
    if (_unitsPerText == value) return;
    _unitsPerText = value;
    MarkChanged();
}

// A size of (10, 5) at 0.1 units per text unit gives a layout area of (100, 50).
Vector2 WorldRichTextLabel::labelSize() const { return _size / _unitsPerText; }

void WorldRichTextLabel::UpdateVertexData() { UpdateGeometry(); }

void WorldRichTextLabel::UpdateGeometry() {
    VertexHelper vh;
    AppendGeometry(vh);
    vh.FillMesh(_mesh);
    for (Vector3& v : _mesh.vertices) v = v * _unitsPerText;
}

void WorldRichTextLabel::Rebuild(CanvasUpdate executing) {
    if (executing != CanvasUpdate::PreRender || !havePropertiesChanged()) return;
    // Layout comes first because UpdateGeometry uses its result and does not run it.
    LayoutIfNeeded(false);
    UpdateGeometry();
}

Transform* WorldRichTextLabel::canvasElementTransform() const { return transform(); }

void WorldRichTextLabel::OnLabelChanged(Change /*change*/) {
    // A disabled label is not queued; OnEnable picks up the pending change.
    if (isActiveAndEnabled()) CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(this);
}

void WorldRichTextLabel::OnEnable() {
    Behaviour::OnEnable();
    if (havePropertiesChanged()) CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(this);
}

void WorldRichTextLabel::OnDisable() {
    CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(this);
    Behaviour::OnDisable();
}

} // namespace engine
