/*
 * Keeps a tree of positioned objects and converts between local and world space. The local pose is
 * the stored truth; the two world matrices and the world rotation are caches, filled on demand by
 * walking up the parents. Setters for a world pose convert it to a local one and end in
 * MarkChanged, which drops the caches here and below. Hierarchy moves go through SetParent, which
 * takes the owned object out of one list and hands it to another, so an object has one owner at a
 * time.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/detail/Lifecycle.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {

// Rotations met in placement are mostly unit already (identity parents, poses
// read from other transforms). For those, normalising and inverting divide by
// exactly 1, so leaving the divisions out changes no bit of the result.
bool IsExactlyUnit(Quaternion q) { return Quaternion::Dot(q, q) == 1.0f; }

Quaternion Normalized(Quaternion q) { return IsExactlyUnit(q) ? q : q.normalized(); }

// For a unit quaternion the inverse is the conjugate, so flipping the sign of the vector part is
// enough.
Quaternion Inverted(Quaternion q) {
    return IsExactlyUnit(q) ? Quaternion(-q.x, -q.y, -q.z, q.w) : Quaternion::Inverse(q);
}

} // namespace

// Only the local pose is copied. Parent, children and caches keep their defaults, so the copy
// starts detached, childless and with its caches dirty.
Transform::Transform(const Transform& other)
    : Component(other),
      hasChanged(true),
      _localPosition(other._localPosition),
      _localRotation(other._localRotation),
      _localScale(other._localScale) {}

// Defined here, where GameObject is a complete type, because destroying the list destroys the
// children it owns.
Transform::~Transform() = default;

void Transform::InvalidateWorld() {
    // Stopping early is sound only while a fully dirty transform has fully dirty descendants. It
    // makes repeated changes to a large tree cheap, since the walk ends at the first dirty level.
    if (WorldDirty()) return;
    _localToWorldDirty = true;
    _worldToLocalDirty = true;
    _worldRotationDirty = true;
    for (auto& child : _children) child->transform()->InvalidateWorld();
}

// Sets hasChanged and calls the hook for this transform only; descendants just lose their caches.
// Unlike InvalidateWorld it has no early exit, so the hook runs on every change even when the
// caches were already dirty.
void Transform::MarkChanged() {
    hasChanged = true;
    _localToWorldDirty = true;
    _worldToLocalDirty = true;
    _worldRotationDirty = true;
    for (auto& child : _children) child->transform()->InvalidateWorld();
    OnTransformChanged();
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->_parent) t = t->_parent;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return _children[static_cast<size_t>(index)]->transform();
}

int Transform::GetSiblingIndex() const {
    if (!_parent) return SceneRegistry::RootIndex(gameObject());
    for (size_t i = 0; i < _parent->_children.size(); ++i)
        if (_parent->_children[i].get() == gameObject()) return static_cast<int>(i);
    return 0;
}

// The index counts positions after this object has been taken out. With siblings A, B, C, moving A
// to 2 leaves B, C, clamps to the range 0 to 2 and gives B, C, A.
void Transform::SetSiblingIndex(int index) {
    if (!_parent) {
        SceneRegistry::SetRootIndex(gameObject(), index);
        return;
    }
    auto& siblings = _parent->_children;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == gameObject(); });
    if (it == siblings.end()) return;
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, std::move(self));
    _parent->OnParentChanged();
}

// Both values may exceed the last valid position. A parented object relies on the clamp in
// SetSiblingIndex, which sees one sibling fewer than childCount.
void Transform::SetAsLastSibling() { SetSiblingIndex(_parent ? _parent->childCount() : 1 << 30); }

// A transform counts as a child of itself, which lets SetParent refuse both itself and its
// descendants with one test.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == ancestor) return true;
    return false;
}

// Takes one name per level: "a/b" first matches "a" among the children, then "b" below it. The
// first sibling with a matching name is taken and there is no backtracking if the rest of the path
// fails under it. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        Transform* next = nullptr;
        for (const auto& child : current->_children)
            if (child->name() == part) {
                next = child->transform();
                break;
            }
        if (!next) return nullptr;
        current = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(current);
}

// Takes ownership. A negative or too large index appends. The parent link is set before the hooks
// run, so they already see the new parent, and MarkChanged comes last to drop world values that
// depended on the old place.
void Transform::AdoptChild(std::unique_ptr<GameObject> child, int index) {
    Transform* t = child->transform();
    t->_parent = this;
    child->AssignSceneToSubtree(gameObject()->_sceneHandle);
    if (index < 0 || index > childCount())
        _children.push_back(std::move(child));
    else
        _children.insert(_children.begin() + index, std::move(child));
    t->OnParentChanged();
    t->MarkChanged();
}

// Hands ownership to the caller, or returns null if the object is not a direct child. Dropping the
// result destroys the object.
std::unique_ptr<GameObject> Transform::ReleaseChild(GameObject* child) {
    auto it = std::find_if(_children.begin(), _children.end(), [&](const auto& c) { return c.get() == child; });
    if (it == _children.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    _children.erase(it);
    owned->transform()->_parent = nullptr;
    owned->RefreshActiveInTree();
    owned->transform()->InvalidateWorld();
    return owned;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == _parent) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    // The world pose and active state must be read now, since releasing the object clears its
    // parent link. The raw pointer stays usable because only ownership moves, not the object.
    GameObject* self = gameObject();
    const bool wasActive = self->activeInHierarchy();
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();

    std::unique_ptr<GameObject> owned = _parent ? _parent->ReleaseChild(self) : SceneRegistry::TakeRoot(self);
    if (!owned) return;
    if (newParent) {
        newParent->AdoptChild(std::move(owned));
    } else {
        SceneData* scene = SceneRegistry::Find(self->_sceneHandle);
        SceneRegistry::AddRoot(scene ? *scene : SceneRegistry::CreationScene(), std::move(owned));
        // AdoptChild makes this call itself, so only the root branch needs it here.
        OnParentChanged();
    }
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Vector3 parentScale = _parent ? _parent->lossyScale() : Vector3(1.0f, 1.0f, 1.0f);
        // Undoes the parent's scale per axis: world 6 under parent 2 gives local 3. A zero parent
        // scale cannot be undone, so the world value is used as it is.
        auto divide = [](float a, float b) { return b != 0.0f ? a / b : a; };
        SetLocalScale(Vector3(divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                              divide(worldScale.z, parentScale.z)));
    }
    MarkChanged();
    Component::NoteStateChange();
    // Activation is compared and applied last, once the object has its new parent and final pose.
    // Nothing runs if the state is the same on both sides of the move.
    const bool nowActive = self->activeInHierarchy();
    if (wasActive && !nowActive) Lifecycle::DeactivateTree(self);
    if (!wasActive && nowActive) Lifecycle::ActivateTree(self);
}

// Each SetParent call removes the child from this list, which is what ends the loop. Working from
// the back avoids shifting the remaining children.
void Transform::DetachChildren() {
    while (!_children.empty()) _children.back()->transform()->SetParent(nullptr, true);
}

void Transform::SetLocalPosition(Vector3 value) {
    _localPosition = value;
    MarkChanged();
}

void Transform::SetLocalRotation(Quaternion value) {
    _localRotation = Normalized(value);
    MarkChanged();
}

void Transform::SetLocalScale(Vector3 value) {
    _localScale = value;
    MarkChanged();
}

// Recurses to the root if needed, so the ancestors' matrices are up to date before this one is
// marked clean. That order upholds the rule InvalidateWorld depends on.
const Matrix4x4& Transform::LocalToWorld() const {
    if (_localToWorldDirty) {
        const Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
        _localToWorld = _parent ? _parent->LocalToWorld() * local : local;
        _localToWorldDirty = false;
    }
    return _localToWorld;
}

const Matrix4x4& Transform::WorldToLocal() const {
    if (_worldToLocalDirty) {
        _worldToLocal = LocalToWorld().inverse();
        _worldToLocalDirty = false;
    }
    return _worldToLocal;
}

Matrix4x4 Transform::localToWorldMatrix() const { return LocalToWorld(); }

Matrix4x4 Transform::worldToLocalMatrix() const { return WorldToLocal(); }

// The local position is expressed in the parent's space, so the parent's matrix suffices and this
// transform's own cache is left alone.
Vector3 Transform::position() const {
    return _parent ? _parent->LocalToWorld().MultiplyPoint(_localPosition) : _localPosition;
}

Vector3 Transform::LocalPositionFor(Vector3 worldPosition) const {
    return _parent ? _parent->WorldToLocal().MultiplyPoint(worldPosition) : worldPosition;
}

// Solves parent * local = world for local. With a parent turned 90 degrees about an axis and a
// wanted 120 about the same axis, the result is 30.
Quaternion Transform::LocalRotationFor(Quaternion worldRotation) const {
    return _parent ? Inverted(_parent->WorldRotation()) * worldRotation : worldRotation;
}

void Transform::SetPosition(Vector3 value) { SetLocalPosition(LocalPositionFor(value)); }

const Quaternion& Transform::WorldRotation() const {
    if (_worldRotationDirty) {
        _worldRotation = _parent ? _parent->WorldRotation() * _localRotation : _localRotation;
        _worldRotationDirty = false;
    }
    return _worldRotation;
}

Quaternion Transform::rotation() const { return WorldRotation(); }

void Transform::SetRotation(Quaternion value) { SetLocalRotation(LocalRotationFor(value)); }

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    // Both local values depend on the parent only, so one change note serves.
    _localPosition = LocalPositionFor(position);
    _localRotation = Normalized(LocalRotationFor(rotation));
    MarkChanged();
}

// Multiplies scales axis by axis up the chain, ignoring rotations, and is worked out anew on each
// call.
Vector3 Transform::lossyScale() const {
    if (!_parent) return _localScale;
    return Vector3::Scale(_parent->lossyScale(), _localScale);
}

Vector3 Transform::TransformPoint(Vector3 point) const { return LocalToWorld().MultiplyPoint(point); }
Vector3 Transform::InverseTransformPoint(Vector3 point) const { return WorldToLocal().MultiplyPoint(point); }
// Applies rotation alone, so scale does not affect the length; TransformVector uses the matrix and
// does include scale.
Vector3 Transform::TransformDirection(Vector3 direction) const { return rotation() * direction; }
Vector3 Transform::InverseTransformDirection(Vector3 direction) const {
    return Quaternion::Inverse(rotation()) * direction;
}
Vector3 Transform::TransformVector(Vector3 vector) const { return LocalToWorld().MultiplyVector(vector); }
Vector3 Transform::InverseTransformVector(Vector3 vector) const { return WorldToLocal().MultiplyVector(vector); }

// In self space the offset is turned but not scaled, so a move of 1 covers one world unit even
// under a parent scaled by 2.
void Transform::Translate(Vector3 translation, Space relativeTo) {
    if (relativeTo == Space::World)
        SetPosition(position() + translation);
    else
        SetPosition(position() + TransformDirection(translation));
}

// Multiplying the turn on the right applies it about the object's own axes; on the left, about the
// world axes.
void Transform::Rotate(Vector3 eulers, Space relativeTo) {
    const Quaternion delta = Quaternion::Euler(eulers);
    if (relativeTo == Space::Self)
        SetLocalRotation(_localRotation * delta);
    else
        SetRotation(delta * rotation());
}

void Transform::Rotate(Vector3 axis, float angle, Space relativeTo) {
    if (relativeTo == Space::Self)
        SetLocalRotation(_localRotation * Quaternion::AngleAxis(angle, axis));
    else
        SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
    const Vector3 direction = worldPosition - position();
    // A target closer than about 1e-6 units gives no usable direction, so the rotation is kept.
    if (direction.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform* target, Vector3 worldUp) {
    if (target) LookAt(target->position(), worldUp);
}

// Children are re-pointed at the replacement because their parent links would otherwise still lead
// here. The parent's list needs no edit: it holds game objects, not transforms.
void Transform::MoveStateTo(Transform& replacement) {
    replacement._parent = _parent;
    replacement._children = std::move(_children);
    for (auto& child : replacement._children) child->transform()->_parent = &replacement;
    replacement._localPosition = _localPosition;
    replacement._localRotation = _localRotation;
    replacement._localScale = _localScale;
    replacement.hasChanged = true;
}

} // namespace engine
