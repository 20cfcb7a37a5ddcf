/*
 * Places boxes and circles in the world as Box2D shapes and tests them against points and each
 * other. ColliderPose::Of turns a transform into a centre, scale and angle; MakeBox and MakeCircle
 * check their numbers, then fill one shape with its transform and bounding box. The tests read the
 * shape and xf together.
 */
#include "engine/physics2d/detail/ColliderShape.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

} // namespace

ColliderShape::ColliderShape() {
    for (int i = 0; i < b2_maxPolygonVertices; ++i) {
        polygon.m_vertices[i].SetZero();
        polygon.m_normals[i].SetZero();
    }
    polygon.m_centroid.SetZero();
    polygon.m_count = 0;
    // PhysicsWorld measures a new entry's first displacement from this zero position.
    xf.SetIdentity();
    aabb.lowerBound.SetZero();
    aabb.upperBound.SetZero();
}

bool ColliderShape::MakeBox(Vector2 center, Vector2 size, float angleDegrees, ColliderShape& out) {
    if (!Finite(center) || !Finite(size) || !std::isfinite(angleDegrees)) return false;
    if (!(size.x > 0.0f) || !(size.y > 0.0f)) return false;
    out.isCircle = false;
    // SetAsBox takes half extents: a 2 by 1 box passes 1 and 0.5. The polygon stays around its own
    // origin; centre and angle go into xf alone, or they would count twice.
    out.polygon.SetAsBox(size.x * 0.5f, size.y * 0.5f);
    out.xf.Set(ToB2(center), angleDegrees * Mathf::Deg2Rad);
    out.polygon.ComputeAABB(&out.aabb, out.xf, 0);
    return true;
}

bool ColliderShape::MakeCircle(Vector2 center, float radius, ColliderShape& out) {
    if (!Finite(center) || !std::isfinite(radius) || !(radius > 0.0f)) return false;
    out.isCircle = true;
    out.circle.m_p.SetZero();
    out.circle.m_radius = radius;
    out.xf.Set(ToB2(center), 0.0f);
    out.circle.ComputeAABB(&out.aabb, out.xf, 0);
    return true;
}

bool ColliderShape::TestPoint(Vector2 point) const { return shape().TestPoint(xf, ToB2(point)); }

bool ColliderShape::Overlaps(const ColliderShape& other) const {
    // Box2D's test includes both skins, so two boxes 0.015 apart still overlap.
    return b2TestOverlap(&shape(), 0, &other.shape(), 0, xf, other.xf);
}

ColliderPose ColliderPose::Of(const Transform& transform, Vector2 offset) {
    ColliderPose pose;
    const Vector3 center = transform.TransformPoint(Vector3(offset.x, offset.y, 0.0f));
    pose.center = Vector2(center.x, center.y);
    const Vector3 scale = transform.lossyScale();
    pose.scale = Vector2(std::fabs(scale.x), std::fabs(scale.y));
    const Vector3 right = transform.right();
    pose.angleDegrees = std::atan2(right.y, right.x) * Mathf::Rad2Deg;
    return pose;
}

} // namespace engine
