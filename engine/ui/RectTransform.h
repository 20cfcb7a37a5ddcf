#pragma once

#include <array>

#include "engine/core/Ref.h"
#include "engine/core/GameObject.h"  // completes Transform (it owns GameObjects)
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;

// A transform with a rectangle laid out in its parent's rectangle. The
// anchors (normalised corners in the parent rect) and the pivot (normalised
// point of the own rect) decide where the rect sits: its size is the anchor
// span of the parent rect plus sizeDelta, and its pivot sits at the anchor
// reference point (the anchors' point at the pivot's fraction) plus
// anchoredPosition. A parent without a rect counts as a zero rect at its
// origin. The local position follows from these and is recomputed when the
// parent rect changes; writing the local (or world) position moves
// anchoredPosition instead. Changing the own rect lays out the children and
// tells the object's UI components.
class RectTransform : public Transform {
    ENGINE_OBJECT(RectTransform, Transform, "engine", 0)

public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    RectTransform() { _isRect = true; }
    RectTransform(const RectTransform& other);

    Vector2 anchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vector2 value);
    Vector2 anchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vector2 value);
    // Both anchors at once (one layout pass instead of two).
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 pivot() const { return _pivot; }
    void SetPivot(Vector2 value);
    Vector2 anchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(Vector2 value);
    // anchoredPosition with the local z.
    Vector3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(Vector3 value);
    Vector2 sizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 value);
    // The lower-left corner relative to the lower-left anchor, and the
    // upper-right corner relative to the upper-right anchor.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 value);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 value);

    // The rect in local space: its origin is the pivot.
    Rect rect() const;
    // Corners bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;

    // Sets the size along the axis keeping the anchors (sizeDelta absorbs the difference).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the rect to one parent edge (both anchors on that edge) at an inset and with a size.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Recomputes the local position and size from the parent rect now and lays out the children.
    void ForceUpdateRectTransforms();

    // The rect of a transform's parent in the parent's local space (a zero
    // rect at the origin for a plain parent or none).
    static Rect ParentRectOf(const Transform* transform);

    void MoveStateTo(Transform& replacement) override;
    // Takes the current local position as the layout (anchoredPosition from it):
    // used when a plain transform was converted in place.
    void AdoptLocalPosition();

protected:
    void OnTransformChanged() override;
    void OnParentChanged() override;

private:
    Vector2 AnchorReference(const Rect& parentRect) const;
    Rect ComputeRect(const Rect& parentRect) const;
    // Local position and rect from anchoredPosition and the parent rect; when
    // the rect changed (or `forceChildren`), the object's UI components hear
    // of it and the children follow.
    void ApplyLayout(bool forceChildren = false);
    void NotifyDimensionsChanged();
    void LayoutChildren();
    void HandleParentChange();

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition{0.0f, 0.0f};
    Vector2 _sizeDelta{100.0f, 100.0f};
    // The rect as last laid out (children were laid out for it).
    Rect _rect{-50.0f, -50.0f, 100.0f, 100.0f};
    // The local position the layout last wrote or saw; any other value was
    // written from outside and moves anchoredPosition.
    Vector3 _appliedLocal{0.0f, 0.0f, 0.0f};
    bool _applying = false;
    Ref<Transform> _lastParent;
};

// The object's rect transform, converting a plain transform in place (every
// Ref to the transform stays valid, the local pose is kept). Null for null.
RectTransform* EnsureRectTransform(GameObject* gameObject);

// The transform as a rect transform, or null when it is a plain one.
inline RectTransform* AsRect(Transform* transform) {
    return transform && transform->isRect() ? static_cast<RectTransform*>(transform) : nullptr;
}

} // namespace engine
