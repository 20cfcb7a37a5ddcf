/*
 * Fixes the rotation conventions and the awkward cases of the quaternion type. Most tests either
 * turn a known axis and look where it lands or compare two routes to the same rotation. Rotations
 * are compared up to sign, because q and -q turn vectors identically. The special cases are those
 * where the maths has no unique answer: the Euler poles, a zero axis, parallel directions and
 * exactly opposite vectors.
 */
#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "tests/engine/math/MathTestSupport.h"

namespace engine {
namespace {

using mathtest::Near;
using mathtest::SameRotation;

TEST(QuaternionTest, EulerAppliesZThenXThenY) {
    struct Case {
        Vector3 euler;
        Vector3 input;
        Vector3 expected;
    };
    // The single-axis rows fix the sense of each turn: +90 about y takes forward to right, about x
    // takes forward to down, and about z takes right to up. The two combined rows then fix the
    // order.
    const Case cases[] = {
        {{0, 90, 0}, Vector3::forward, Vector3::right},
        {{90, 0, 0}, Vector3::forward, Vector3::down},
        {{0, 0, 90}, Vector3::right, Vector3::up},
        {{0, -90, 0}, Vector3::forward, Vector3::left},
        {{-90, 0, 0}, Vector3::forward, Vector3::up},
        // z first turns right to up, then x turns up to forward, then y turns forward to right.
        {{90, 90, 90}, Vector3::right, Vector3::right},
        // z does nothing to forward; x turns it down; y leaves down alone.
        {{90, 90, 90}, Vector3::forward, Vector3::down},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.expected)) << c.euler.x << "," << c.euler.y << ","
                                                                               << c.euler.z;
    }
    const Vector3 angles(30, 50, 70);
    // The rightmost factor acts first, so z is applied, then x, then y. Three different angles,
    // none a right angle, make a wrong order visible.
    const Quaternion composed = Quaternion::AngleAxis(angles.y, Vector3::up) *
                                Quaternion::AngleAxis(angles.x, Vector3::right) *
                                Quaternion::AngleAxis(angles.z, Vector3::forward);
    EXPECT_TRUE(SameRotation(Quaternion::Euler(angles), composed));
}

// One rotation has many angle triples, so the test fixes which one is returned. With x at 90 the y
// and z turns share an axis and only their difference counts, so 30 and 20 come back as y = 10, z
// = 0. With x at -90 their sum counts, giving 50.
TEST(QuaternionTest, EulerAnglesRoundTrip) {
    struct Case {
        Vector3 input;
        Vector3 expected;  // in [0, 360)
    };
    // Negative angles return with a full turn added, such as -30 as 330, and 360 returns as 0.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{30, 45, 60}, {30, 45, 60}},
        {{-30, 200, 10}, {330, 200, 10}},
        {{10, -45, 350}, {10, 315, 350}},
        {{89, 10, 20}, {89, 10, 20}},
        {{0, 360, 0}, {0, 0, 0}},
        {{45, 0, -180}, {45, 0, 180}},
        // At the poles z folds into y.
        {{90, 30, 0}, {90, 30, 0}},
        {{90, 30, 20}, {90, 10, 0}},
        {{-90, 30, 20}, {270, 50, 0}},
        // Past the pole the same rotation has x in range and y, z turned half way.
        {{120, 0, 0}, {60, 180, 180}},
    };
    for (const Case& c : cases) {
        const Vector3 actual = Quaternion::Euler(c.input).eulerAngles();
        EXPECT_TRUE(Near(actual, c.expected, 2e-3f)) << c.input.x << "," << c.input.y << "," << c.input.z;
        // The closeness check alone would let through a slightly negative angle or one just short
        // of a full turn too far, so the range is tested exactly.
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(actual[i], 0.0f);
            EXPECT_LT(actual[i], 360.0f);
        }
    }
    // Every rotation survives the trip.
    for (float x = -180; x <= 180; x += 37) {
        // The uneven steps keep the samples, apart from the starting -180, off multiples of 90.
        // The three loops cover 10 * 9 * 9 = 810 rotations.
        for (float y = -180; y <= 180; y += 41) {
            for (float z = -180; z <= 180; z += 43) {
                const Quaternion q = Quaternion::Euler(x, y, z);
                // The angles themselves may differ after the trip, as when x lies beyond 90, so
                // only the rotation is compared. The tolerance of 1e-5 allows about half a degree.
                EXPECT_TRUE(SameRotation(Quaternion::Euler(q.eulerAngles()), q, 1e-5f)) << x << "," << y << "," << z;
            }
        }
    }
}

TEST(QuaternionTest, AngleAxisTurnsXTowardsYAboutZ) {
    EXPECT_TRUE(Near(Quaternion::AngleAxis(90, Vector3::forward) * Vector3::right, Vector3::up));
    EXPECT_TRUE(Near(Quaternion::AngleAxis(90, Vector3::up) * Vector3::forward, Vector3::right));
    EXPECT_TRUE(Near(Quaternion::AngleAxis(90, Vector3::right) * Vector3::up, Vector3::forward));
    EXPECT_TRUE(Near(Quaternion::AngleAxis(90, Vector3(0, 0, 5)) * Vector3::right, Vector3::up));  // axis normalised
    // A zero axis has no direction to normalise, so the outcome is no rotation rather than NaN.
    EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(45, Vector3::zero), Quaternion::identity));

    float angle = 0;
    Vector3 axis;
    // The axis goes in with length 1.41 and comes back as a unit vector; the angle is in degrees.
    Quaternion::AngleAxis(70, Vector3(1, 1, 0)).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 70.0f, 1e-3f);
    EXPECT_TRUE(Near(axis, Vector3(1, 1, 0).normalized()));
}

TEST(QuaternionTest, LookRotationPointsForwardAndKeepsUpright) {
    struct Case {
        Vector3 forward;
        Vector3 up;
    };
    // Several guides are not perpendicular to forward, so the resulting up has to tilt away from
    // them. No guide is parallel to forward here, because the cross product used below would then
    // be zero.
    const Case cases[] = {
        {Vector3::forward, Vector3::up}, {Vector3::right, Vector3::up},   {Vector3::back, Vector3::up},
        {Vector3(1, 1, 1), Vector3::up}, {Vector3(0, -1, 2), Vector3::up}, {Vector3::forward, Vector3::right},
        {Vector3::left, Vector3(0, 1, 1)},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        EXPECT_TRUE(Near(q * Vector3::forward, c.forward.normalized()));
        // The rotated up stays in the plane of forward and the guide, on the guide's side.
        const Vector3 up = q * Vector3::up;
        EXPECT_NEAR(Vector3::Dot(up, Vector3::Cross(c.forward, c.up).normalized()), 0.0f, 1e-5f);
        EXPECT_GT(Vector3::Dot(up, c.up), 0.0f);
    }
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right), Quaternion::Euler(0, 90, 0)));
    // A zero direction gives the identity, so callers need no check of their own before turning.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::zero), Quaternion::identity));
    // Up parallel to forward still points forward where asked.
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::up, Vector3::up) * Vector3::forward, Vector3::up));
}

TEST(QuaternionTest, SlerpMidpointAndShortPath) {
    const Quaternion a = Quaternion::identity;
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.0f), b));  // clamped
    // Without the clamp, a factor of 2 carries on past the target, from 90 to 180 degrees.
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0)));
    // The same target written with the opposite sign still goes the short way.
    const Quaternion negated(-b.x, -b.y, -b.z, -b.w);
    // The dot of the two inputs is negative here. Blending them as they stand would go the long
    // way round and end at -135 degrees halfway, instead of 45.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negated, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, negated, 1.0f), b));
}

TEST(QuaternionTest, AngleRotateTowardsInverseAndFromTo) {
    const Quaternion a = Quaternion::Euler(0, 10, 0);
    const Quaternion b = Quaternion::Euler(0, 100, 0);
    EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
    // For this pair the dot is about 1 - 9.5e-8, less than two float steps below 1, so taking the
    // arc cosine of it directly would be far too coarse.
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Euler(0, 10.05f, 0)), 0.05f, 1e-3f);  // small angles stay precise
    // 30 degrees from 10 leads to 40. The next call allows 200, more than the 90 that remain, and
    // must stop at the target.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(a, b, 30), Quaternion::Euler(0, 40, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(a, b, 200), b));

    const Quaternion q = Quaternion::Euler(20, 30, 40);
    EXPECT_TRUE(SameRotation(Quaternion::Inverse(q) * q, Quaternion::identity));
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * Vector3(1, 2, 3)), Vector3(1, 2, 3)));

    const Vector3 from(1, 2, 3);
    const Vector3 to(-3, 1, 0.5f);
    // Lengths play no part in the turn, so both sides are normalised before comparing.
    EXPECT_TRUE(Near(Quaternion::FromToRotation(from, to) * from.normalized(), to.normalized()));
    // Opposite vectors have a zero cross product, which leaves the turning axis undefined. Two
    // pairs are tested because a fixed substitute axis along x or y would fail for the pair that
    // is parallel to it.
    EXPECT_TRUE(Near(Quaternion::FromToRotation(Vector3::right, Vector3::left) * Vector3::right, Vector3::left));
    EXPECT_TRUE(Near(Quaternion::FromToRotation(Vector3::up, Vector3::down) * Vector3::up, Vector3::down));
}

TEST(QuaternionTest, EqualityComparesRotations) {
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    EXPECT_TRUE(q == Quaternion::Euler(10, 20, 30));
    EXPECT_TRUE(q == Quaternion(-q.x, -q.y, -q.z, -q.w));
    // One degree about y gives a dot of about 0.99996, which SameRotation would accept by default,
    // so operator== has to be stricter than that helper.
    EXPECT_FALSE(q == Quaternion::Euler(10, 21, 30));
    EXPECT_TRUE(Quaternion() == Quaternion::identity);
    // Applying two rotations one after the other must equal applying their product, with the inner
    // rotation on the right.
    EXPECT_TRUE(Near(Quaternion::Euler(10, 20, 30) * (Quaternion::Euler(5, 0, 0) * Vector3::forward),
                     (Quaternion::Euler(10, 20, 30) * Quaternion::Euler(5, 0, 0)) * Vector3::forward));
}

} // namespace
} // namespace engine
