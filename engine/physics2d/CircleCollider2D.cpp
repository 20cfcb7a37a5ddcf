/*
 * Builds a world-space circle from the collider's transform and offset.
 */
#include "engine/physics2d/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/physics2d/detail/ColliderShape.h"

namespace engine {

bool CircleCollider2D::BuildShape(ColliderShape& out) const {
    const ColliderPose pose = ColliderPose::Of(*transform(), offset());
    // Takes the radius by magnitude: -0.5 at scale (2, 3) gives 1.5.
    return ColliderShape::MakeCircle(pose.center, std::fabs(_radius) * std::max(pose.scale.x, pose.scale.y), out);
}

} // namespace engine
