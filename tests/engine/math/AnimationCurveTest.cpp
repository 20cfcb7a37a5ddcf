/*
 * Checks curve evaluation between, at and outside the keys, and then the editing of keys. The
 * evaluation tests build a curve and compare it with values worked out by hand. The editing tests
 * rely on the keys staying sorted by time with no two at the same time, since the indices returned
 * by AddKey and MoveKey refer to that order.
 */
#include "engine/math/AnimationCurve.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using engine::AnimationCurve;
using engine::Keyframe;

// The single key has slopes of 3 on both sides, yet they must not carry the curve on past the key.
TEST(AnimationCurve, EmptyIsZeroAndOneKeyIsConstant) {
    EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
    const AnimationCurve single({Keyframe(1.0f, 4.0f, 3.0f, 3.0f)});
    EXPECT_EQ(single.Evaluate(-10.0f), 4.0f);
    EXPECT_EQ(single.Evaluate(1.0f), 4.0f);
    EXPECT_EQ(single.Evaluate(10.0f), 4.0f);
}

TEST(AnimationCurve, HermiteSegmentUsesBothTangentsScaledBySpan) {
    // Keys (0, 0) leaving with slope 2 and (2, 1) arriving with slope -1. At
    // time 0.5, s = 0.25: h10 = 0.140625, h01 = 0.15625, h11 = -0.046875, so
    // 0.140625 * 2 * 2 + 0.15625 * 1 + (-0.046875) * (-1) * 2 = 0.8125.
    const AnimationCurve curve({Keyframe(0.0f, 0.0f, 0.0f, 2.0f), Keyframe(2.0f, 1.0f, -1.0f, 0.0f)});
    EXPECT_NEAR(curve.Evaluate(0.5f), 0.8125f, 1e-6f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(2.0f), 1.0f);
}

TEST(AnimationCurve, ClampsOutsideTheKeysAndPicksTheRightSegment) {
    // The keys are given out of order on purpose; the curve has to sort them before it can look
    // for a segment.
    const AnimationCurve curve({Keyframe(2.0f, 5.0f), Keyframe(0.0f, 1.0f), Keyframe(1.0f, 3.0f)});
    ASSERT_EQ(curve.length(), 3);
    EXPECT_EQ(curve[0].time, 0.0f);  // sorted
    EXPECT_EQ(curve.Evaluate(-1.0f), 1.0f);
    EXPECT_EQ(curve.Evaluate(3.0f), 5.0f);
    // Flat tangents: each segment is a smooth step between its keys.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 2.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 4.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 3.0f);
}

TEST(AnimationCurve, InfiniteTangentHoldsTheValue) {
    const float inf = std::numeric_limits<float>::infinity();
    const AnimationCurve stepped({Keyframe(0.0f, 1.0f, 0.0f, inf), Keyframe(1.0f, 2.0f, inf, 0.0f)});
    // The value does not blend towards the next key: it is still 1 at 0.99 and becomes 2 when time
    // 1 is reached.
    EXPECT_EQ(stepped.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(stepped.Evaluate(1.0f), 2.0f);
}

TEST(AnimationCurve, FactoryCurves) {
    // The slope is (4 - 0) / (2 - 0) = 2, so time 0.5 gives 1 and time 1.5 gives 3.
    const AnimationCurve line = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 4.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 3.0f);

    const AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    // With s = 0.25 this is 0.1875 - 0.03125 = 0.15625.
    EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625f, 1e-6f);  // 3s^2 - 2s^3

    const AnimationCurve constant = AnimationCurve::Constant(0.0f, 1.0f, 7.0f);
    EXPECT_EQ(constant.Evaluate(0.3f), 7.0f);
    EXPECT_EQ(constant.length(), 2);
}

TEST(AnimationCurve, KeyEditingKeepsOrderAndRefusesDuplicateTimes) {
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(1.0f, 10.0f), 0);
    // Goes in front of the key at time 1, so it gets index 0 and the older key moves to index 1.
    EXPECT_EQ(curve.AddKey(0.0f, 0.0f), 0);
    // Time 1 is taken: the call returns -1 and the old value 10 stays.
    EXPECT_EQ(curve.AddKey(1.0f, 99.0f), -1);
    EXPECT_EQ(curve.length(), 2);
    EXPECT_EQ(curve[1].value, 10.0f);

    // Moving the first key from time 0 to time 2 puts it behind the key at time 1, so its new
    // index is 1.
    EXPECT_EQ(curve.MoveKey(0, Keyframe(2.0f, 20.0f)), 1);
    EXPECT_EQ(curve[0].time, 1.0f);
    // The other key is already at time 2, so the move is refused; the next call fails because
    // there is no index 5.
    EXPECT_EQ(curve.MoveKey(0, Keyframe(2.0f, 1.0f)), -1);
    EXPECT_EQ(curve.MoveKey(5, Keyframe(3.0f, 1.0f)), -1);
    EXPECT_TRUE(curve.RemoveKey(0));
    EXPECT_FALSE(curve.RemoveKey(3));
    // One key is left, at time 2 with value 20, and a single key holds for all times.
    EXPECT_EQ(curve.Evaluate(0.0f), 20.0f);
}

TEST(AnimationCurve, CopiesAreIndependent) {
    AnimationCurve a = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    AnimationCurve b = a;
    EXPECT_EQ(a, b);
    // Adds a key far off the line to the copy; the original must still give 0.5 there.
    b.AddKey(0.5f, 5.0f);
    EXPECT_NE(a, b);
    EXPECT_FLOAT_EQ(a.Evaluate(0.5f), 0.5f);
}

} // namespace
