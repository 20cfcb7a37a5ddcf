#include "engine/render/GeometryUtility.h"

#include <cmath>

#include "engine/math/Vector4.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {

// A plane from the homogeneous row (a, b, c, d): a x + b y + c z + d >= 0 inside.
Plane PlaneFromRow(Vector4 row) {
    const Vector3 normal(row.x, row.y, row.z);
    const float length = normal.magnitude();
    Plane plane;
    if (length <= 0.0f) return plane;
    plane.normal = normal / length;
    plane.distance = row.w / length;
    return plane;
}

Vector4 Add(Vector4 a, Vector4 b) { return Vector4(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w); }
Vector4 Sub(Vector4 a, Vector4 b) { return Vector4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w); }

} // namespace

std::array<Plane, 6> GeometryUtility::CalculateFrustumPlanes(const Camera& camera) {
    return CalculateFrustumPlanes(camera.projectionMatrix() * camera.worldToCameraMatrix());
}

std::array<Plane, 6> GeometryUtility::CalculateFrustumPlanes(const Matrix4x4& m) {
    // A point is inside when -w <= x, y, z <= w in clip space; each side of
    // that test, written out through the matrix rows, is one plane.
    const Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
    return {PlaneFromRow(Add(r3, r0)), PlaneFromRow(Sub(r3, r0)), PlaneFromRow(Add(r3, r1)),
            PlaneFromRow(Sub(r3, r1)), PlaneFromRow(Add(r3, r2)), PlaneFromRow(Sub(r3, r2))};
}

bool GeometryUtility::TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& bounds) {
    for (const Plane& plane : planes) {
        // The box's corner furthest along the normal: when even that one is
        // behind the plane, the whole box is.
        const Vector3& n = plane.normal;
        const float reach = bounds.extents.x * std::fabs(n.x) + bounds.extents.y * std::fabs(n.y) +
                            bounds.extents.z * std::fabs(n.z);
        if (plane.GetDistanceToPoint(bounds.center) + reach < 0.0f) return false;
    }
    return true;
}

} // namespace engine
