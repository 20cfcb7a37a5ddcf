/*
 * Builds a world-space box from the collider's transform and offset.
 */
#include "engine/physics2d/BoxCollider2D.h"

#include <cmath>

#include "engine/physics2d/detail/ColliderShape.h"

namespace engine {

bool BoxCollider2D::BuildShape(ColliderShape& out) const {
    const ColliderPose pose = ColliderPose::Of(*transform(), offset());
    // Negative sizes count by magnitude: (-2, 1) at scale (3, 1) becomes (6, 1).
    const Vector2 size(std::fabs(_size.x) * pose.scale.x, std::fabs(_size.y) * pose.scale.y);
    return ColliderShape::MakeBox(pose.center, size, pose.angleDegrees, out);
}

} // namespace engine
