/*
 * Turns anchors, pivot, anchoredPosition and sizeDelta into a local position and a rect, and turns
 * outside writes of the local position back into anchoredPosition. Setters store their value and
 * end in ApplyLayout, which reads the parent's stored rect, writes the position through the base
 * class and goes down into child rects when the size changed. Because children read that stored
 * rect, a parent has to be laid out before them. _applying and _appliedLocal tell the layout's own
 * writes from foreign ones, and _lastParent tells a real parent change from a reorder.
 */
#include "engine/ui/RectTransform.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/ui/GraphicRegistry.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

namespace {

// Compares without tolerance, so even the smallest write counts as a change. A NaN component is
// unequal to itself and therefore counts as changed too.
bool SameExactly(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool SameExactly(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }

// Tells every UI component of the object (skipping dead ones).
template <class F>
void ForEachUIBehaviour(GameObject* go, F&& call) {
    if (!go || go->IsDestroyed()) return;
    const auto& components = go->components();
    // Callbacks may add components: walk a fixed length.
    const size_t count = components.size();
    // Components added by a callback lie past count and are not visited; size() is read again each
    // round in case a callback shortens the list.
    for (size_t i = 0; i < count && i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!c || c->IsDestroyed()) continue;
        if (auto* ui = dynamic_cast<UIBehaviour*>(c)) call(*ui);
    }
}

// Goes depth first, an object before its children, and passes through plain transforms so that
// rects below them hear of the change as well.
void NotifyParentChangedInSubtree(Transform* t) {
    ForEachUIBehaviour(t->gameObject(), [](UIBehaviour& ui) { ui.OnTransformParentChanged(); });
    for (int i = 0; i < t->childCount(); ++i) NotifyParentChangedInSubtree(t->GetChild(i));
}

void NotifyChildrenChanged(Transform* t) {
    if (!t) return;
    ForEachUIBehaviour(t->gameObject(), [](UIBehaviour& ui) { ui.OnTransformChildrenChanged(); });
}

} // namespace

// _lastParent is not copied: the copy starts without one, so getting its first parent takes the
// full HandleParentChange path. _appliedLocal starts from the source's current local position, not
// from the source's _appliedLocal.
RectTransform::RectTransform(const RectTransform& other)
    : Transform(other),
      _anchorMin(other._anchorMin),
      _anchorMax(other._anchorMax),
      _pivot(other._pivot),
      _anchoredPosition(other._anchoredPosition),
      _sizeDelta(other._sizeDelta),
      _rect(other._rect),
      _appliedLocal(other.localPosition()) {
    _isRect = true;
}

Rect RectTransform::ParentRectOf(const Transform* transform) {
    const Transform* parent = transform ? transform->parent() : nullptr;
    // The cast relies on isRect(), which both RectTransform constructors set. The stored rect is
    // returned as it is, without laying out the parent first.
    if (parent && parent->isRect()) return static_cast<const RectTransform*>(parent)->rect();
    return Rect::zero;
}

// Gives the point, in the parent's local space, from which anchoredPosition is measured. With a
// parent x of -100 and width of 200, anchors 0 and 1 and pivot 0.25, the anchor is 0.25 and the
// reference is -100 + 200 * 0.25 = -50. A pivot outside 0..1 extrapolates.
Vector2 RectTransform::AnchorReference(const Rect& parentRect) const {
    const Vector2 anchor(Mathf::LerpUnclamped(_anchorMin.x, _anchorMax.x, _pivot.x),
                         Mathf::LerpUnclamped(_anchorMin.y, _anchorMax.y, _pivot.y));
    return Vector2(parentRect.x + parentRect.width * anchor.x, parentRect.y + parentRect.height * anchor.y);
}

// The position plays no part here, so a pure move leaves the rect equal. For a parent width of
// 200, anchors 0.25 and 0.75, sizeDelta 20 and pivot 0.5, the width is 200 * 0.5 + 20 = 120 and x
// is -60. A sizeDelta more negative than the anchor span gives a negative size.
Rect RectTransform::ComputeRect(const Rect& parentRect) const {
    const Vector2 size(parentRect.width * (_anchorMax.x - _anchorMin.x) + _sizeDelta.x,
                       parentRect.height * (_anchorMax.y - _anchorMin.y) + _sizeDelta.y);
    return Rect(-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y);
}

Rect RectTransform::rect() const { return _rect; }

void RectTransform::ApplyLayout(bool forceChildren) {
    const Rect parentRect = ParentRectOf(this);
    const Rect newRect = ComputeRect(parentRect);
    const Vector2 reference = AnchorReference(parentRect);
    const Vector3 current = localPosition();
    const Vector3 target(reference.x + _anchoredPosition.x, reference.y + _anchoredPosition.y, current.z);
    const bool rectChanged = !(newRect == _rect);
    // Both fields are stored before any call that leaves this method, so code reached from the
    // position write or the callbacks already sees the new rect.
    _rect = newRect;
    _appliedLocal = target;
    if (!SameExactly(target, current)) {
        // Without the flag, an OnTransformChanged call during this write could take the layout's
        // own position for a foreign one.
        _applying = true;
        Transform::SetLocalPosition(target);
        _applying = false;
    }
    // Components are told before the children are laid out: a callback sees this rect as new but
    // may still find the children's old rects.
    if (rectChanged) NotifyDimensionsChanged();
    // Child rects depend on this rect alone, not on where it sits, so a pure move stops here.
    if (rectChanged || forceChildren) LayoutChildren();
}

void RectTransform::NotifyDimensionsChanged() {
    ForEachUIBehaviour(gameObject(), [](UIBehaviour& ui) { ui.OnRectTransformDimensionsChange(); });
}

// The children run ApplyLayout without the force flag, so a forced pass reaches the direct child
// rects and goes deeper only where a rect really changed.
void RectTransform::LayoutChildren() {
    for (int i = 0; i < childCount(); ++i)
        if (RectTransform* child = AsRect(GetChild(i))) child->ApplyLayout();
}

void RectTransform::OnTransformChanged() {
    if (_applying) return;
    const Vector3 current = localPosition();
    // A change that left the local position alone, such as a rotation or a scale, has nothing to
    // take over.
    if (SameExactly(current, _appliedLocal)) return;
    // The position was written from outside: the layout follows it.
    const Vector2 reference = AnchorReference(ParentRectOf(this));
    // This is ApplyLayout's position formula solved for anchoredPosition: with a reference x of
    // 100, a position written as 70 gives -30. The size does not depend on it, so no layout pass
    // follows.
    _anchoredPosition = Vector2(current.x - reference.x, current.y - reference.y);
    _appliedLocal = current;
}

void RectTransform::OnParentChanged() {
    // The core calls this on a child that got a new parent, and on a parent
    // whose children were reordered (its own parent unchanged).
    if (_lastParent == Ref<Transform>(parent())) {
        GraphicRegistry::MarkOrderDirty();
        NotifyChildrenChanged(this);
        return;
    }
    HandleParentChange();
}

void RectTransform::HandleParentChange() {
    // Has to be read before the next line overwrites _lastParent, or the old parent could no
    // longer be told.
    Transform* oldParent = _lastParent.Get();
    _lastParent = parent();
    GraphicRegistry::MarkOrderDirty();
    // Keeps anchoredPosition and derives the local position from the new parent's rect. It runs
    // before the notifications so that their receivers find the finished layout.
    ApplyLayout();
    NotifyParentChangedInSubtree(this);
    if (oldParent && oldParent != parent()) NotifyChildrenChanged(oldParent);
    NotifyChildrenChanged(parent());
}

// anchoredPosition and sizeDelta stay, so moving an anchor can move and resize the rect. In a
// parent 200 wide with sizeDelta 100, taking min x from 0.5 to 0 while max stays 0.5 widens the
// rect from 100 to 200.
void RectTransform::SetAnchorMin(Vector2 value) {
    if (SameExactly(value, _anchorMin)) return;
    _anchorMin = value;
    ApplyLayout();
}

void RectTransform::SetAnchorMax(Vector2 value) {
    if (SameExactly(value, _anchorMax)) return;
    _anchorMax = value;
    ApplyLayout();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (SameExactly(min, _anchorMin) && SameExactly(max, _anchorMax)) return;
    _anchorMin = min;
    _anchorMax = max;
    ApplyLayout();
}

// With anchors at one point the pivot keeps its place in the parent and the rect shifts around it:
// for a width of 100, going from pivot 0.5 to 0 moves the left side from -50 to 0 relative to the
// pivot.
void RectTransform::SetPivot(Vector2 value) {
    if (SameExactly(value, _pivot)) return;
    _pivot = value;
    ApplyLayout();
}

// There is no equality test, so setting the same value again still runs a layout against the
// parent's present rect.
void RectTransform::SetAnchoredPosition(Vector2 value) {
    _anchoredPosition = value;
    ApplyLayout();
}

Vector3 RectTransform::anchoredPosition3D() const {
    return Vector3(_anchoredPosition.x, _anchoredPosition.y, localPosition().z);
}

void RectTransform::SetAnchoredPosition3D(Vector3 value) {
    _anchoredPosition = Vector2(value.x, value.y);
    const Vector3 current = localPosition();
    if (current.z != value.z) {
        // z is written first because ApplyLayout carries over whatever z the local position has. x
        // and y stay as they are until then.
        _applying = true;
        Transform::SetLocalPosition(Vector3(current.x, current.y, value.z));
        _applying = false;
        _appliedLocal = localPosition();
    }
    ApplyLayout();
}

void RectTransform::SetSizeDelta(Vector2 value) {
    if (SameExactly(value, _sizeDelta)) return;
    _sizeDelta = value;
    ApplyLayout();
}

// With anchoredPosition 30, sizeDelta 100 and pivot 0.5 this gives -20 and offsetMax gives 80;
// their difference is sizeDelta.
Vector2 RectTransform::offsetMin() const { return _anchoredPosition - Vector2::Scale(_sizeDelta, _pivot); }

Vector2 RectTransform::offsetMax() const {
    return _anchoredPosition + Vector2::Scale(_sizeDelta, Vector2::one - _pivot);
}

// Moves the lower-left corner and leaves offsetMax where it was. From the values above, going from
// -20 to -10 makes sizeDelta 90 and anchoredPosition 35, and offsetMax is still 35 + 45 = 80.
void RectTransform::SetOffsetMin(Vector2 value) {
    const Vector2 offset = value - offsetMin();
    _sizeDelta -= offset;
    _anchoredPosition += Vector2::Scale(offset, Vector2::one - _pivot);
    ApplyLayout();
}

// The mirror case: going from 80 to 100 makes sizeDelta 120 and anchoredPosition 40, and offsetMin
// stays 40 - 60 = -20.
void RectTransform::SetOffsetMax(Vector2 value) {
    const Vector2 offset = value - offsetMax();
    _sizeDelta += offset;
    _anchoredPosition += Vector2::Scale(offset, _pivot);
    ApplyLayout();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = _rect;
    return {Vector3(r.xMin(), r.yMin(), 0.0f), Vector3(r.xMin(), r.yMax(), 0.0f), Vector3(r.xMax(), r.yMax(), 0.0f),
            Vector3(r.xMax(), r.yMin(), 0.0f)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vector3, 4> corners = GetLocalCorners();
    const Matrix4x4 toWorld = localToWorldMatrix();
    for (Vector3& c : corners) c = toWorld.MultiplyPoint(c);
    return corners;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    const Rect parentRect = ParentRectOf(this);
    const float parentSize = i == 0 ? parentRect.width : parentRect.height;
    Vector2 delta = _sizeDelta;
    // ComputeRect solved for sizeDelta: a size of 300 in a parent 200 wide with anchors 0 and 1
    // needs 100. anchoredPosition is untouched, so the rect grows around its pivot.
    delta[i] = size - parentSize * (_anchorMax[i] - _anchorMin[i]);
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    _anchorMin[axis] = anchor;
    _anchorMax[axis] = anchor;
    _sizeDelta[axis] = size;
    // Places the pivot so that the near side lies at the inset. With inset 10, size 50 and pivot
    // 0.5, the left edge gives 35 and the right edge -35. The fields are written directly so that
    // one layout pass covers them all; the other axis keeps its values.
    _anchoredPosition[axis] = fromEnd ? -inset - size * (1.0f - _pivot[axis]) : inset + size * _pivot[axis];
    ApplyLayout();
}

void RectTransform::ForceUpdateRectTransforms() { ApplyLayout(true); }

void RectTransform::MoveStateTo(Transform& replacement) {
    Transform::MoveStateTo(replacement);
    // The fields are copied without a layout pass, so no component is told. A plain replacement
    // receives the base state only.
    if (auto* rect = dynamic_cast<RectTransform*>(&replacement)) {
        rect->_anchorMin = _anchorMin;
        rect->_anchorMax = _anchorMax;
        rect->_pivot = _pivot;
        rect->_anchoredPosition = _anchoredPosition;
        rect->_sizeDelta = _sizeDelta;
        rect->_rect = _rect;
        rect->_appliedLocal = _appliedLocal;
        rect->_lastParent = _lastParent;
    }
}

// Runs the layout backwards: the position is kept and anchoredPosition fitted to it, and this
// object's components hear nothing. Setting _lastParent makes a later OnParentChanged with the
// same parent count as a reorder. The children are always laid out, since until now they had a
// zero parent rect.
void RectTransform::AdoptLocalPosition() {
    const Rect parentRect = ParentRectOf(this);
    const Vector3 current = localPosition();
    const Vector2 reference = AnchorReference(parentRect);
    _anchoredPosition = Vector2(current.x - reference.x, current.y - reference.y);
    _appliedLocal = current;
    _rect = ComputeRect(parentRect);
    _lastParent = parent();
    LayoutChildren();
}

RectTransform* EnsureRectTransform(GameObject* gameObject) {
    if (!gameObject) return nullptr;
    Transform* current = gameObject->transform();
    if (RectTransform* rect = AsRect(current)) return rect;
    // Comes after the AsRect test, so a destroyed object that already has a rect transform still
    // returns it.
    if (gameObject->IsDestroyed()) return nullptr;
    auto replacement = std::make_unique<RectTransform>();
    RectTransform* rect = replacement.get();
    gameObject->ReplaceTransform(std::move(replacement));
    // Has to follow ReplaceTransform, because it reads the parent and the local position that the
    // new transform takes over there.
    rect->AdoptLocalPosition();
    GraphicRegistry::MarkOrderDirty();
    return rect;
}

} // namespace engine
