#pragma once

#include <array>

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"

namespace engine {

class Camera;

// Frustum culling helpers.
class GeometryUtility {
public:
    GeometryUtility() = delete;

    // The six planes of the view volume in the order left, right, bottom,
    // top, near, far; every normal points into the volume.
    static std::array<Plane, 6> CalculateFrustumPlanes(const Camera& camera);
    // The same from a world-to-clip matrix (projection * world-to-camera).
    static std::array<Plane, 6> CalculateFrustumPlanes(const Matrix4x4& worldToProjection);
    // True when the box is inside the planes or crosses them, false when it
    // lies wholly outside one of them.
    static bool TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& bounds);
};

} // namespace engine
