/*
 * Pins down the arithmetic and geometry of the two-, three- and four-component vectors with small
 * hand-computed cases. Part of it runs at compile time through static assertions and the rest at
 * run time. The vectors' own == is tolerant, so checks built on it accept tiny errors, while
 * single components are compared exactly or with the float macros. Degenerate input such as zero
 * vectors, tiny lengths and bad indices has a fixed expected result.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "tests/engine/math/MathTestSupport.h"

namespace engine {
namespace {

using mathtest::Near;

// The plain value operations stay usable in constant expressions.
static_assert(Vector3::up + Vector3::right == Vector3(1, 1, 0));
static_assert(Vector3::Cross(Vector3::right, Vector3::up) == Vector3::forward);
static_assert(Vector2::Lerp(Vector2::zero, Vector2::one, 0.5f) == Vector2(0.5f, 0.5f));
// Widening a three-component vector fills w with 0, not 1, so the result acts as a direction and
// not as a point.
static_assert(Vector4(Vector3(1, 2, 3)).w == 0.0f);

TEST(VectorTest, EqualityIsWithinTenToTheMinusFive) {
    // The limit is on the squared distance: 1e-5 squared in float.
    EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1.000009f, 2, 3));
    // An offset of 2e-5 squares to 4e-10, over the limit of 1e-10, while the 9e-6 above squares to
    // 8.1e-11 and passes.
    EXPECT_FALSE(Vector3(1, 2, 3) == Vector3(1.00002f, 2, 3));
    EXPECT_TRUE(Vector3(0, 0, 0) == Vector3(6e-6f, 6e-6f, 0));
    // Each component alone would pass with 6.4e-11, but the sum of 1.28e-10 doesn't: the
    // components are judged together. The 6e-6 pair sums to 7.2e-11 and passes.
    EXPECT_FALSE(Vector3(0, 0, 0) == Vector3(8e-6f, 8e-6f, 0));
    EXPECT_TRUE(Vector3(1, 2, 3) != Vector3(1, 2, 4));
    EXPECT_TRUE(Vector2(1, 2) == Vector2(1.000009f, 2));
    EXPECT_FALSE(Vector4(1, 2, 3, 4) == Vector4(1, 2, 3, 4.0001f));
}

TEST(VectorTest, ConversionsDropOrZeroTheMissingComponents) {
    // Copy initialisation compiles only while the conversions stay implicit.
    const Vector3 fromTwo = Vector2(1, 2);
    EXPECT_EQ(fromTwo.z, 0.0f);
    const Vector2 fromThree = Vector3(1, 2, 3);
    EXPECT_EQ(fromThree.y, 2.0f);
    const Vector4 fromThreeToFour = Vector3(1, 2, 3);
    EXPECT_EQ(fromThreeToFour.z, 3.0f);
    EXPECT_EQ(fromThreeToFour.w, 0.0f);
    const Vector3 fromFour = Vector4(1, 2, 3, 4);
    EXPECT_EQ(fromFour.z, 3.0f);
    const Vector2 twoFromFour = Vector4(1, 2, 3, 4);
    EXPECT_EQ(twoFromFour.x, 1.0f);
    EXPECT_EQ(static_cast<Vector3>(Vector4(1, 2, 3, 4)).z, 3.0f);
}

TEST(VectorTest, IndexingReadsWritesAndRejectsBadIndices) {
    Vector3 v(1, 2, 3);
    v[1] = 5.0f;
    EXPECT_EQ(v.y, 5.0f);
    EXPECT_EQ(v[2], 3.0f);
    EXPECT_THROW((void)v[3], std::out_of_range);
    EXPECT_THROW((void)Vector2()[-1], std::out_of_range);
    EXPECT_THROW((void)Vector4()[4], std::out_of_range);
}

TEST(VectorTest, CrossFollowsTheLeftHandedAxes) {
    EXPECT_TRUE(Vector3::Cross(Vector3::right, Vector3::up) == Vector3::forward);
    EXPECT_TRUE(Vector3::Cross(Vector3::up, Vector3::forward) == Vector3::right);
    EXPECT_TRUE(Vector3::Cross(Vector3::forward, Vector3::right) == Vector3::up);
}

TEST(VectorTest, NormalizeGivesZeroForTinyVectors) {
    EXPECT_TRUE(Near(Vector3(3, 0, 4).normalized(), Vector3(0.6f, 0, 0.8f)));
    // A length of 1e-6 must not be blown up to (1, 0, 0). The tolerant == still tells that result
    // from zero.
    EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero);
    Vector2 v(0, -2);
    v.Normalize();
    EXPECT_TRUE(v == Vector2::down);
    // The length is 2, so each component becomes 0.5 and the four squares of 0.25 add up to 1.
    EXPECT_FLOAT_EQ(Vector4(1, 1, 1, 1).normalized().magnitude(), 1.0f);
}

TEST(VectorTest, AnglesInDegrees) {
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::right, Vector3::up), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::right, Vector3(-2, 0, 0)), 180.0f);
    // A zero vector has no direction, so the expected angle is 0 rather than NaN from a division
    // by zero.
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::zero, Vector3::up), 0.0f);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right, Vector2::up), 90.0f);
    // In two dimensions a counter-clockwise turn is positive, so swapping the arguments flips the
    // sign.
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::up, Vector2::right), -90.0f);
    EXPECT_NEAR(Vector2::Angle(Vector2(1, 1), Vector2::right), 45.0f, 1e-4f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90.0f);
    // The third argument is the axis that decides the sign: turning it over negates the same 90
    // degrees.
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::down), -90.0f);
}

TEST(VectorTest, MoveTowardsStepsAndStopsAtTheTarget) {
    EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3::zero, Vector3(10, 0, 0), 3), Vector3(3, 0, 0)));
    // The target is 1 away and the step is 3, so the result is the target itself and not a point
    // beyond it.
    EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3::zero, Vector3(1, 0, 0), 3), Vector3(1, 0, 0)));
    EXPECT_TRUE(Near(Vector2::MoveTowards(Vector2::zero, Vector2(0, 10), 4), Vector2(0, 4)));
    // The length of 10 is cut to 5, which halves every component and keeps the direction.
    EXPECT_TRUE(Near(Vector3::ClampMagnitude(Vector3(0, 6, 8), 5), Vector3(0, 3, 4)));
    EXPECT_TRUE(Near(Vector3::ClampMagnitude(Vector3(0, 1, 0), 5), Vector3(0, 1, 0)));
    EXPECT_TRUE(Near(Vector3::Lerp(Vector3::zero, Vector3::one, 2), Vector3::one));
    // The plain form clamps a factor of 2 to 1 and stops at the end point; this one extrapolates.
    EXPECT_TRUE(Near(Vector3::LerpUnclamped(Vector3::zero, Vector3::one, 2), Vector3(2, 2, 2)));
}

TEST(VectorTest, ProjectReflectMinMaxScale) {
    // The dot product 8 over the squared length 4 gives a factor of 2, so the normal needn't have
    // unit length.
    EXPECT_TRUE(Near(Vector3::Project(Vector3(3, 4, 5), Vector3(0, 2, 0)), Vector3(0, 4, 0)));
    EXPECT_TRUE(Near(Vector3::Project(Vector3(3, 4, 5), Vector3::zero), Vector3::zero));
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane(Vector3(3, 4, 5), Vector3::up), Vector3(3, 0, 5)));
    EXPECT_TRUE(Near(Vector3::Reflect(Vector3(1, -1, 0), Vector3::up), Vector3(1, 1, 0)));
    EXPECT_TRUE(Vector2::Reflect(Vector2(1, -1), Vector2::up) == Vector2(1, 1));
    EXPECT_TRUE(Near(Vector3::Min(Vector3(1, 5, -2), Vector3(3, 0, -1)), Vector3(1, 0, -2)));
    EXPECT_TRUE(Near(Vector3::Max(Vector3(1, 5, -2), Vector3(3, 0, -1)), Vector3(3, 5, -1)));
    EXPECT_TRUE(Near(Vector3::Scale(Vector3(1, 2, 3), Vector3(2, 3, 4)), Vector3(2, 6, 12)));
    EXPECT_FLOAT_EQ(Vector3::Distance(Vector3(1, 1, 1), Vector3(1, 4, 5)), 5.0f);
}

TEST(VectorTest, SmoothDampArrivesWithoutOvershoot) {
    Vector3 position;
    Vector3 velocity;
    const Vector3 target(4, -2, 1);
    for (int frame = 0; frame < 300; ++frame) {
        // The velocity is passed back in on every frame, so it must live outside the loop. 300
        // frames of 1/60 s make 5 s, 25 times the smoothing time.
        position = Vector3::SmoothDamp(position, target, velocity, 0.2f, Mathf::Infinity, 1.0f / 60.0f);
        // The dot product starts at -21 and climbs towards 0; a positive value would mean the
        // position had passed the target.
        ASSERT_LE(Vector3::Dot(position - target, target), 1e-4f);  // never past the target
    }
    EXPECT_TRUE(Near(position, target, 1e-3f));
}

} // namespace
} // namespace engine
