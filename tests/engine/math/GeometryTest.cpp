/*
 * Checks the edge rules of the rectangle, box, plane and ray types with small values that can be
 * worked out by hand. Several tests change one object step by step, so a later expectation depends
 * on the earlier calls and their order matters. The cases concentrate on limits: touching edges,
 * negative sizes, rays that miss or run parallel, and directions that are not unit length.
 */
#include <gtest/gtest.h>

#include "engine/math/Bounds.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/Ray2D.h"
#include "engine/math/Rect.h"
#include "tests/engine/math/MathTestSupport.h"

namespace engine {
namespace {

using mathtest::Near;

TEST(GeometryTest, RectEdgesAndContainment) {
    // The arguments are x, y, width and height, so the far corner is (1 + 4, 2 + 6).
    Rect r(1, 2, 4, 6);
    EXPECT_EQ(r.xMax(), 5.0f);
    EXPECT_EQ(r.yMax(), 8.0f);
    EXPECT_TRUE(r.center() == Vector2(3, 5));
    EXPECT_TRUE(r.Contains(Vector2(1, 2)));   // min edges inside
    EXPECT_FALSE(r.Contains(Vector2(5, 3)));  // max edges outside
    EXPECT_FALSE(r.Contains(Vector2(0.9f, 3)));
    EXPECT_TRUE(r.Contains(Vector3(2, 3, 100)));

    // With xMax held at 5, moving the near edge from 1 to 0 widens the rectangle from 4 to 5. The
    // centre check below relies on this new size of 5 by 6.
    r.SetXMin(0);  // the far edge stays
    EXPECT_EQ(r.width, 5.0f);
    EXPECT_EQ(r.xMax(), 5.0f);
    r.SetCenter(Vector2(0, 0));  // the size stays
    EXPECT_TRUE(r.size() == Vector2(5, 6));
    EXPECT_TRUE(r.min() == Vector2(-2.5f, -3));
    EXPECT_TRUE(Rect::MinMaxRect(1, 2, 4, 8) == Rect(1, 2, 3, 6));

    // The negative size makes this span 2 to 4 on both axes. A point inside that span counts only
    // when the last argument allows inverted rectangles.
    const Rect inverted(4, 4, -2, -2);
    EXPECT_FALSE(inverted.Contains(Vector3(3, 3, 0)));
    EXPECT_TRUE(inverted.Contains(Vector3(3, 3, 0), true));
}

TEST(GeometryTest, RectOverlapsNeedsSharedArea) {
    const Rect a(0, 0, 2, 2);
    EXPECT_TRUE(a.Overlaps(Rect(1, 1, 2, 2)));
    EXPECT_FALSE(a.Overlaps(Rect(2, 0, 2, 2)));  // touching only
    EXPECT_FALSE(a.Overlaps(Rect(3, 3, -2, -2)));
    EXPECT_TRUE(a.Overlaps(Rect(3, 3, -2, -2), true));
    // Both conversions clamp: the normalised y of 2 is taken as 1 and lands on the far edge at 2,
    // and the point's y of -1 becomes 0.
    EXPECT_TRUE(Rect::NormalizedToPoint(a, Vector2(0.5f, 2)) == Vector2(1, 2));
    EXPECT_TRUE(Rect::PointToNormalized(a, Vector2(0.5f, -1)) == Vector2(0.25f, 0));
}

TEST(GeometryTest, BoundsGrowAndIntersect) {
    // The second argument is the full size, so a size of 2 puts the faces at -1 and 1.
    Bounds b(Vector3::zero, Vector3(2, 2, 2));
    EXPECT_TRUE(b.Contains(Vector3(1, 1, 1)));  // faces inside
    EXPECT_FALSE(b.Contains(Vector3(1.01f, 0, 0)));
    // Only the face nearest the new point moves: x now runs from -1 to 3, which shifts the centre
    // to 1.
    b.Encapsulate(Vector3(3, 0, 0));
    EXPECT_TRUE(Near(b.min(), Vector3(-1, -1, -1)));
    EXPECT_TRUE(Near(b.max(), Vector3(3, 1, 1)));
    EXPECT_TRUE(Near(b.center, Vector3(1, 0, 0)));
    b.Encapsulate(Bounds(Vector3(0, 5, 0), Vector3(1, 1, 1)));
    EXPECT_TRUE(Near(b.max(), Vector3(3, 5.5f, 1)));
    b.SetMinMax(Vector3(0, 0, 0), Vector3(2, 4, 6));
    EXPECT_TRUE(Near(b.size(), Vector3(2, 4, 6)));
    // The amount is added to the whole size, so each face moves out by 1, half of it.
    b.Expand(2);
    EXPECT_TRUE(Near(b.size(), Vector3(4, 6, 8)));

    const Bounds unit(Vector3::zero, Vector3::one);
    EXPECT_TRUE(unit.Intersects(Bounds(Vector3(1, 0, 0), Vector3::one)));  // touching faces
    EXPECT_FALSE(unit.Intersects(Bounds(Vector3(1.1f, 0, 0), Vector3::one)));
    EXPECT_TRUE(Near(unit.ClosestPoint(Vector3(3, 0.2f, -4)), Vector3(0.5f, 0.2f, -0.5f)));

    float distance = -1;
    // The ray starts at x = -5 and meets the near face at x = -0.5, giving 4.5. The next two rays
    // miss, one passing above the box and one pointing away from it.
    EXPECT_TRUE(unit.IntersectRay(Ray(Vector3(-5, 0, 0), Vector3::right), distance));
    EXPECT_FLOAT_EQ(distance, 4.5f);
    EXPECT_FALSE(unit.IntersectRay(Ray(Vector3(-5, 2, 0), Vector3::right)));
    EXPECT_FALSE(unit.IntersectRay(Ray(Vector3(-5, 0, 0), Vector3::left)));
}

TEST(GeometryTest, PlaneDistancesAndRaycasts) {
    const Plane floor(Vector3(0, 2, 0), Vector3(0, 1, 0));  // y = 1, normal normalised
    EXPECT_TRUE(Near(floor.normal, Vector3::up));
    EXPECT_FLOAT_EQ(floor.GetDistanceToPoint(Vector3(5, 4, 5)), 3.0f);
    EXPECT_FLOAT_EQ(floor.GetDistanceToPoint(Vector3(5, -1, 5)), -2.0f);
    EXPECT_TRUE(floor.GetSide(Vector3(0, 2, 0)));
    EXPECT_FALSE(floor.SameSide(Vector3(0, 2, 0), Vector3(0, 0, 0)));
    EXPECT_TRUE(Near(floor.ClosestPointOnPlane(Vector3(3, 7, 3)), Vector3(3, 1, 3)));

    float enter = -1;
    // The direction has length 2 but is normalised by the ray, so the distance from y = 5 down to
    // y = 1 is 4 and not 2.
    EXPECT_TRUE(floor.Raycast(Ray(Vector3(0, 5, 0), Vector3(0, -2, 0)), enter));
    EXPECT_FLOAT_EQ(enter, 4.0f);
    // A failed raycast still writes its output: a negative distance when the plane lies behind the
    // origin, and 0 when the ray is parallel. Callers must test the return value rather than rely
    // on the old distance surviving.
    EXPECT_FALSE(floor.Raycast(Ray(Vector3(0, 5, 0), Vector3::up), enter));  // plane behind
    EXPECT_FLOAT_EQ(enter, -4.0f);
    EXPECT_FALSE(floor.Raycast(Ray(Vector3(0, 5, 0), Vector3::right), enter));  // parallel
    EXPECT_FLOAT_EQ(enter, 0.0f);

    // Shifting the plane y = 1 by 3 gives y = 4, so a point at that height has distance 0.
    Plane moved = floor;
    moved.Translate(Vector3(0, 3, 0));  // points of the plane move with it
    EXPECT_FLOAT_EQ(moved.GetDistanceToPoint(Vector3(0, 4, 0)), 0.0f);

    const Plane fromPoints(Vector3::zero, Vector3::right, Vector3::up);  // Cross(right, up) = forward
    EXPECT_TRUE(Near(fromPoints.normal, Vector3::forward));
    EXPECT_TRUE(Near(fromPoints.flipped().normal, Vector3::back));
}

TEST(GeometryTest, RaysNormaliseTheirDirection) {
    // A length of 10 becomes 1, so GetPoint(2) travels 2 units. In 2D the direction (3, 4) has
    // length 5, so 5 units from (1, 1) end at (4, 5).
    const Ray ray(Vector3(1, 1, 1), Vector3(0, 0, 10));
    EXPECT_TRUE(Near(ray.GetPoint(2), Vector3(1, 1, 3)));
    const Ray2D ray2(Vector2(1, 1), Vector2(3, 4));
    EXPECT_TRUE(ray2.GetPoint(5) == Vector2(4, 5));
}

} // namespace
} // namespace engine
