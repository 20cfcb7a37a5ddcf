#pragma once

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_math.h>
#include <box2d/b2_polygon_shape.h>

#include "engine/math/Vector2.h"

namespace engine {

class Transform;

// A collider's shape placed in the world, in the form the collision routines
// take. Every value that reaches these routines passes `Make*` first: sizes,
// radii, positions and angles are finite and every extent is above zero, so
// nothing degenerate ever gets that far.
struct ColliderShape {
    b2PolygonShape polygon;  // boxes keep the polygon's 0.01 skin
    b2CircleShape circle;
    bool isCircle = false;
    b2Transform xf;
    b2AABB aabb;  // includes the skin

    // Every field set, so shapes copy as plain values.
    ColliderShape();

    const b2Shape& shape() const {
        return isCircle ? static_cast<const b2Shape&>(circle) : static_cast<const b2Shape&>(polygon);
    }

    // False, leaving `out` untouched, for a shape that would have no area or a
    // non-finite value.
    static bool MakeBox(Vector2 center, Vector2 size, float angleDegrees, ColliderShape& out);
    static bool MakeCircle(Vector2 center, float radius, ColliderShape& out);

    bool TestPoint(Vector2 point) const;
    bool Overlaps(const ColliderShape& other) const;
};

// Where a collider's local shape lands under its transform: rotation about z
// and the lossy scale (sign dropped), the offset carried by the full pose.
struct ColliderPose {
    Vector2 center;
    Vector2 scale;
    float angleDegrees = 0.0f;

    static ColliderPose Of(const Transform& transform, Vector2 offset);
};

inline b2Vec2 ToB2(Vector2 v) { return b2Vec2(v.x, v.y); }
inline Vector2 FromB2(b2Vec2 v) { return Vector2(v.x, v.y); }

} // namespace engine
