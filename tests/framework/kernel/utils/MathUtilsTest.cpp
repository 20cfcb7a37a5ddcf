/*
 * Pins down the numeric behaviour of the math helpers: parabola, Bezier and Catmull-Rom curves,
 * directions and angles, rotations, smoothed look rotations, and number texts. Most tests pass
 * fixed inputs to a static function and compare with values worked out by hand or with a sibling
 * function. Vector results go through ExpectNear, or through ExpectExact where no rounding error
 * is tolerated. The look-at test additionally needs a World, two objects and a frame step, since
 * its result depends on the frame time.
 */
#include "framework/kernel/utils/MathUtils.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/testing/World.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using Kivo::MathUtils;

// Compares component by component, so a failure names the axis that is off.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Uses plain float equality, which suits end points and zero vectors that must come back
// unchanged.
void ExpectExact(Vector3 actual, Vector3 expected) {
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.z, expected.z);
}

TEST(MathUtilsTest, ParabolaArcsAboveTheStraightMoveAndClampsOnlyTheMove) {
    const Vector3 a(0.0f, 1.0f, 2.0f);
    const Vector3 b(4.0f, 3.0f, -2.0f);
    const float h = 5.0f;
    // The arc term 4 h t (1 - t) is zero at both ends, so the end points must be hit exactly.
    ExpectExact(MathUtils::Parabola(a, b, h, 0.0f), a);
    ExpectExact(MathUtils::Parabola(a, b, h, 1.0f), b);
    // Halfway the term is 4 * 5 * 0.5 * 0.5 = 5, the full height h, on top of the midpoint (2, 2,
    // 0).
    ExpectNear(MathUtils::Parabola(a, b, h, 0.5f), Vector3(2.0f, 2.0f + h, 0.0f));
    // Past the end the straight part stays at b while the arc keeps going: 4 h 2 (1 - 2) = -8 h.
    ExpectNear(MathUtils::Parabola(a, b, h, 2.0f), Vector3(b.x, b.y - 8.0f * h, b.z));

    const Vector2 flat = MathUtils::Parabola(Vector2(0.0f, 0.0f), Vector2(2.0f, 2.0f), 1.0f, 0.5f);
    EXPECT_NEAR(flat.x, 1.0f, 1e-6f);
    EXPECT_NEAR(flat.y, 2.0f, 1e-6f);
}

TEST(MathUtilsTest, BezierAndCatmullRomPointsAndLists) {
    const Vector3 p0(0.0f, 0.0f, 0.0f);
    const Vector3 p1(1.0f, 2.0f, 0.0f);
    const Vector3 p2(3.0f, 2.0f, 1.0f);
    const Vector3 p3(4.0f, 0.0f, 1.0f);

    // At t = 0.5 the weights (1 - t)^2, 2 t (1 - t) and t^2 are 0.25, 0.5 and 0.25. Mind the
    // argument order: the two point functions take t first, while CalculateBezier and
    // CalculateCatmullRom take it last.
    ExpectNear(MathUtils::CalculateQuadraticBezierPoint(0.5f, p0, p1, p2), 0.25f * p0 + 0.5f * p1 + 0.25f * p2);
    ExpectNear(MathUtils::CalculateCubicBezierPoint(0.5f, p0, p1, p2, p3),
               0.125f * p0 + 0.375f * p1 + 0.375f * p2 + 0.125f * p3);
    ExpectNear(MathUtils::CalculateBezier(p0, p1, p2, p3, 0.25f),
               MathUtils::CalculateCubicBezierPoint(0.25f, p0, p1, p2, p3));

    // Catmull-Rom runs from p1 to p2; on evenly spaced collinear points it is linear.
    ExpectNear(MathUtils::CalculateCatmullRom(p0, p1, p2, p3, 0.0f), p1);
    ExpectNear(MathUtils::CalculateCatmullRom(p0, p1, p2, p3, 1.0f), p2);
    ExpectNear(MathUtils::CalculateCatmullRom(Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(2, 0, 0),
                                              Vector3(3, 0, 0), 0.25f),
               Vector3(1.25f, 0.0f, 0.0f));

    const auto bezier2 = MathUtils::GetBezierCurve(p0, p1, p2, p3, 2);
    ASSERT_EQ(bezier2.size(), 2u);
    ExpectExact(bezier2[0], p0);
    ExpectExact(bezier2[1], p3);
    // The count includes both ends, so point i lies at t = i / (count - 1); index 2 of 5 is t =
    // 0.5.
    const auto bezier5 = MathUtils::GetBezierCurve(p0, p1, p2, p3, 5);
    ASSERT_EQ(bezier5.size(), 5u);
    ExpectNear(bezier5[2], MathUtils::CalculateBezier(p0, p1, p2, p3, 0.5f));

    const auto catmull2 = MathUtils::GetCatmullRomCurve(p0, p1, p2, p3, 2);
    ASSERT_EQ(catmull2.size(), 2u);
    ExpectNear(catmull2[0], p1);
    ExpectNear(catmull2[1], p2);

    // A count of zero or less gives an empty curve instead of an error.
    EXPECT_TRUE(MathUtils::GetBezierCurve(p0, p1, p2, p3, 0).empty());
    EXPECT_TRUE(MathUtils::GetCatmullRomCurve(p0, p1, p2, p3, 0).empty());
    EXPECT_TRUE(MathUtils::GetBezierCurve(p0, p1, p2, p3, -3).empty());
    // A single point sits at the start instead of at the undefined 0 / 0.
    const auto single = MathUtils::GetCatmullRomCurve(p0, p1, p2, p3, 1);
    ASSERT_EQ(single.size(), 1u);
    ExpectNear(single[0], p1);
    ExpectExact(MathUtils::GetBezierCurve(p0, p1, p2, p3, 1).at(0), p0);
}

TEST(MathUtilsTest, DirectionsAndAngles) {
    const Vector3 p(1.0f, 2.0f, 3.0f);
    ExpectExact(MathUtils::GetDirection(p, p), Vector3(0, 0, 0));
    ExpectExact(MathUtils::ReverseVector(p, p), Vector3(0, 0, 0));
    // The difference is (3, 4, 0) with length 5, hence (0.6, 0.8, 0). ReverseVector gives the same
    // direction, from the first argument to the second.
    const Vector3 q(4.0f, 6.0f, 3.0f);
    ExpectNear(MathUtils::GetDirection(p, q), Vector3(0.6f, 0.8f, 0.0f));
    ExpectNear(MathUtils::ReverseVector(p, q), MathUtils::GetDirection(p, q));
    // Lengths of 0.00001 or less count as zero.
    ExpectExact(MathUtils::GetDirection(Vector3(0, 0, 0), Vector3(0.000005f, 0, 0)), Vector3(0, 0, 0));

    ExpectNear(MathUtils::GetVectorFromAngle(90.0f), Vector3(0.0f, 1.0f, 0.0f));

    struct AngleCase {
        Vector3 dir;
        float degrees;
    };
    // Results lie in the range from 0 to 360 degrees: (1, -1, 0) is -45 degrees, reported as 315.
    // Length does not matter, and a vector with only a z part gives 0.
    const AngleCase angles[] = {{Vector3(1, 0, 0), 0.0f},    {Vector3(0, 1, 0), 90.0f}, {Vector3(-2, 0, 0), 180.0f},
                                {Vector3(0, -1, 0), 270.0f}, {Vector3(0, 0, 5), 0.0f},  {Vector3(1, -1, 0), 315.0f}};
    for (const AngleCase& c : angles) EXPECT_NEAR(MathUtils::GetAngleFromVectorFloat(c.dir), c.degrees, 1e-3f);

    // The heading of start seen from end, in the x-z plane.
    EXPECT_NEAR(MathUtils::GetAngle(Vector3(0, 9, 1), Vector3(0, 0, 0)), 90.0f, 1e-4f);
    EXPECT_NEAR(MathUtils::GetAngle(Vector3(-1, 0, 0), Vector3(0, 0, 0)), 180.0f, 1e-4f);
    // The 2D form uses x and y and keeps negative angles, so straight down is -90 and not 270.
    EXPECT_NEAR(MathUtils::GetAngle(Vector2(0, -1), Vector2(0, 0)), -90.0f, 1e-4f);
}

TEST(MathUtilsTest, WrapAngleKeepsTheSignOfTheRemainder) {
    struct Case {
        float angle;
        float wrapped;
    };
    // The angle is reduced to its remainder by 360, and 360 is subtracted only when that exceeds
    // 180: 540 leaves 180, which stays, while 181 becomes -179. Negative remainders are not
    // raised, so -200 comes back as it is and callers can receive values below -180.
    const Case cases[] = {{540.0f, 180.0f}, {181.0f, -179.0f}, {-200.0f, -200.0f}, {270.0f, -90.0f},
                          {-270.0f, -270.0f}, {720.0f, 0.0f}, {90.0f, 90.0f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(MathUtils::WrapAngle(c.angle), c.wrapped) << c.angle;
}

TEST(MathUtilsTest, RotationsAreCounterClockwiseAndRotateAroundGivesTheOffset) {
    const Vector2 r = MathUtils::Rotate(Vector2(1, 0), 90.0f);
    EXPECT_NEAR(r.x, 0.0f, 1e-6f);
    EXPECT_NEAR(r.y, 1.0f, 1e-6f);
    const Vector2 back = MathUtils::Rotate(Vector2(0, 2), -90.0f);
    EXPECT_NEAR(back.x, 2.0f, 1e-6f);
    EXPECT_NEAR(back.y, 0.0f, 1e-6f);

    // The offset from the first point to the second is (1, 0), which turns into (0, 1). The first
    // point is not added back; a rotated position would have been (1, 2).
    const Vector2 around = MathUtils::RotateAround(Vector2(1, 1), Vector2(2, 1), 90.0f);
    EXPECT_NEAR(around.x, 0.0f, 1e-6f);
    EXPECT_NEAR(around.y, 1.0f, 1e-6f);
}

TEST(MathUtilsTest, LookAtSmoothsTowardsTheTargetWithoutMovingTheTransform) {
    engine::testing::World world;
    engine::GameObject* self = engine::GameObject::Create("Self");
    engine::GameObject* target = engine::GameObject::Create("Target");
    target->transform()->SetPosition(Vector3(3.0f, 0.0f, 3.0f));
    // Runs a frame before the calls whose smoothing uses the frame time; the division by deltaTime
    // further down needs a non-zero value.
    world.Step(1);

    // A fraction of 1 or more reaches the flattened look rotation.
    const engine::Quaternion full = MathUtils::LookAtToTarget3D(self->transform(), target->transform(), 1e6f);
    const engine::Quaternion expected = engine::Quaternion::LookRotation(Vector3(1.0f, 0.0f, 1.0f));
    EXPECT_NEAR(engine::Quaternion::Angle(full, expected), 0.0f, 1e-2f);
    // The function only returns a rotation, so the caller has to apply it; the transform still has
    // its identity rotation.
    EXPECT_NEAR(engine::Quaternion::Angle(self->transform()->rotation(), engine::Quaternion::identity), 0.0f, 1e-3f);

    // Half a frame's step goes part of the way.
    const float speed = 0.5f / engine::Time::deltaTime();
    // Speed times deltaTime is 0.5 here, and the full turn towards (3, 0, 3) is 45 degrees, so
    // half of it is 22.5.
    const engine::Quaternion half = MathUtils::LookAtToTarget3D(self->transform(), target->transform(), speed);
    EXPECT_NEAR(engine::Quaternion::Angle(half, engine::Quaternion::identity), 22.5f, 0.1f);

    // Level with the target, the 2D form has no look vector: identity.
    const engine::Quaternion level = MathUtils::LookAtToTarget2D(self->transform(), target->transform(), 1e6f);
    EXPECT_NEAR(engine::Quaternion::Angle(level, engine::Quaternion::identity), 0.0f, 1e-3f);

    EXPECT_THROW(MathUtils::LookAtToTarget2D(nullptr, target->transform(), 1.0f), std::invalid_argument);
}

TEST(MathUtilsTest, SignAndNumberTexts) {
    // Zero counts as positive, and so does -0.0, which compares equal to zero. NaN fails every
    // ordered comparison and ends up with -1.
    EXPECT_EQ(MathUtils::Sign(0.0), 1);
    EXPECT_EQ(MathUtils::Sign(-0.0), 1);
    EXPECT_EQ(MathUtils::Sign(2.5), 1);
    EXPECT_EQ(MathUtils::Sign(-1e-300), -1);
    EXPECT_EQ(MathUtils::Sign(std::numeric_limits<double>::quiet_NaN()), -1);

    EXPECT_EQ(MathUtils::FloatToString(3.14159f, 2), "3.14");
    // An exact half rounds away from zero, where printf-style formatting with ties to even would
    // give "2".
    EXPECT_EQ(MathUtils::FloatToString(2.5f, 0), "3");
    EXPECT_EQ(MathUtils::FloatToString(-1.0f, 3), "-1.000");
    EXPECT_THROW(MathUtils::FloatToString(1.0f, -1), std::invalid_argument);

    struct HexCase {
        std::uint32_t value;
        const char* text;
    };
    // Output is upper case without prefix or padding, and the whole unsigned 32-bit range survives
    // the round trip.
    const HexCase hex[] = {{0u, "0"}, {255u, "FF"}, {4096u, "1000"}, {0xDEADBEEFu, "DEADBEEF"}, {0xFFFFFFFFu, "FFFFFFFF"}};
    for (const HexCase& c : hex) {
        EXPECT_EQ(MathUtils::IntToHex(c.value), c.text);
        EXPECT_EQ(MathUtils::HexToInt(c.text), c.value);
    }
    EXPECT_EQ(MathUtils::HexToInt("ff"), 255u);
    // The value is what must fit, not the digit count: fourteen digits are fine when the leading
    // ones are zeros.
    EXPECT_EQ(MathUtils::HexToInt("00000000000001"), 1u);

    // Stricter than strtoul, which would skip the leading space, accept the sign and the 0x
    // prefix, and stop quietly at a trailing character.
    for (const char* bad : {"", "0x10", " 1", "1 ", "g", "-1", "12z"}) {
        EXPECT_THROW(MathUtils::HexToInt(bad), std::invalid_argument) << bad;
    }
    // Valid digits, but 2^32 is one more than 32 bits can hold, so the error is out_of_range and
    // not invalid_argument.
    EXPECT_THROW(MathUtils::HexToInt("100000000"), std::out_of_range);
}

} // namespace
