#pragma once

#include <span>

#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class RectTransform;
}

namespace Kivo {

// Parenting, sibling order, position setters and child destruction on
// transforms.
class TransformExtensions {
public:
    // Sets the parent, keeping the world placement, when it differs.
    static void SetParent(engine::Transform* transform, engine::Transform* parent);
    // The anchored position (pos.x, pos.y) of a rect transform; others are left alone.
    static void SetPosRect(engine::Transform* transform, engine::Vector3 pos);
    static engine::RectTransform* GetRectTransform(engine::Transform* transform);
    // Last among its siblings (drawn on top); a scene root becomes the last root.
    static void SetTopSibling(engine::Transform* transform);
    static void SetSiblingIndex(engine::Transform* transform, int index);
    static void SetBottomSibling(engine::Transform* transform);
    // One coordinate of the world position.
    static void SetX(engine::Transform* transform, float x);
    static void SetY(engine::Transform* transform, float y);
    static void SetZ(engine::Transform* transform, float z);
    // World: world position zero and world rotation identity; self: the same
    // for the local values. The local scale becomes one in every case.
    static void Reset(engine::Transform* transform, engine::Space space = engine::Space::Self);
    // The nearest transform by world position; the first of equal distances;
    // null for an empty sequence.
    static engine::Transform* GetClosest(engine::Transform* transform, std::span<engine::Transform* const> others);
    // Destroys each child's object at the end of the frame, last child first.
    static void DestroyAllChildren(engine::Transform* transform);
    static void DestroyAllChildren(engine::GameObject* gameObject);
    static void DeActiveAllSceneObject(std::span<engine::GameObject* const> objects);
};

} // namespace Kivo
