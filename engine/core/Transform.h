#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;

enum class Space { World, Self };

// A transform's children, in sibling order, owned.
using ChildList = std::vector<std::unique_ptr<GameObject>, ObjectMemoryAllocator<std::unique_ptr<GameObject>>>;

// Position, rotation and scale of an object, and its place in the hierarchy.
// A transform owns its children's objects.
class Transform : public Component {
    ENGINE_OBJECT(Transform, Component, "engine", 0)

public:
    Transform() = default;
    Transform(const Transform& other);
    ~Transform() override;

    // A rect transform (the UI's kind), told without a cast.
    bool isRect() const { return _isRect; }

    // Hierarchy.
    Transform* parent() const { return _parent; }
    // Moves the object under `parent` (null: to the root of its scene). With
    // worldPositionStays the world pose is kept, else the local pose.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* ancestor) const;
    // A child by name or by a path "a/b/c"; inactive children included.
    Transform* Find(std::string_view path) const;
    void DetachChildren();

    // Local pose.
    Vector3 localPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 value);
    Quaternion localRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion value);
    Vector3 localScale() const { return _localScale; }
    void SetLocalScale(Vector3 value);
    Vector3 localEulerAngles() const { return _localRotation.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 value) { SetLocalRotation(Quaternion::Euler(value)); }

    // World pose.
    Vector3 position() const;
    void SetPosition(Vector3 value);
    Quaternion rotation() const;
    void SetRotation(Quaternion value);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 value) { SetRotation(Quaternion::Euler(value)); }
    Vector3 lossyScale() const;
    // Both at once, with one change note.
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);

    Vector3 right() const { return rotation() * Vector3::right; }
    Vector3 up() const { return rotation() * Vector3::up; }
    Vector3 forward() const { return rotation() * Vector3::forward; }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(Vector3 point) const;
    Vector3 InverseTransformPoint(Vector3 point) const;
    Vector3 TransformDirection(Vector3 direction) const;
    Vector3 InverseTransformDirection(Vector3 direction) const;
    Vector3 TransformVector(Vector3 vector) const;
    Vector3 InverseTransformVector(Vector3 vector) const;

    void Translate(Vector3 translation, Space relativeTo = Space::Self);
    void Rotate(Vector3 eulers, Space relativeTo = Space::Self);
    void Rotate(Vector3 axis, float angle, Space relativeTo = Space::Self);
    void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::up);
    void LookAt(const Transform* target, Vector3 worldUp = Vector3::up);

    bool hasChanged = true;

    // Internal: the children's owning list.
    ChildList& OwnedChildren() { return _children; }
    void AdoptChild(std::unique_ptr<GameObject> child, int index = -1);
    std::unique_ptr<GameObject> ReleaseChild(GameObject* child);
    // Internal: copies pose and hierarchy links into a replacement transform.
    virtual void MoveStateTo(Transform& replacement);

protected:
    bool _isRect = false;  // set by RectTransform's constructors

    // Pose or parent changed; rect transforms recompute their layout.
    virtual void OnTransformChanged() {}
    virtual void OnParentChanged() {}
    void MarkChanged();

private:
    friend class GameObject;
    friend class SceneRegistry;

    Transform* _parent = nullptr;
    ChildList _children;
    Vector3 _localPosition = Vector3(0.0f, 0.0f, 0.0f);
    Quaternion _localRotation = Quaternion();
    Vector3 _localScale = Vector3(1.0f, 1.0f, 1.0f);
    // World matrices and the world rotation are cached; a change invalidates
    // this transform and its descendants (a dirty transform's descendants are
    // always dirty too). Each is worked out as the uncached chain of
    // operations would be, so the values are the same to the bit.
    mutable Matrix4x4 _localToWorld;
    mutable Matrix4x4 _worldToLocal;
    mutable Quaternion _worldRotation;
    mutable bool _localToWorldDirty = true;
    mutable bool _worldToLocalDirty = true;
    mutable bool _worldRotationDirty = true;
    bool WorldDirty() const { return _localToWorldDirty && _worldToLocalDirty && _worldRotationDirty; }
    void InvalidateWorld();
    // The caches, brought up to date; the public getters copy them.
    const Matrix4x4& LocalToWorld() const;
    const Matrix4x4& WorldToLocal() const;
    const Quaternion& WorldRotation() const;
    // The local values that put this transform at a world pose under its parent.
    Vector3 LocalPositionFor(Vector3 worldPosition) const;
    Quaternion LocalRotationFor(Quaternion worldRotation) const;
};

} // namespace engine
