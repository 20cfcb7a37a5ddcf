/*
 * Fixes the numeric contract of the scalar helpers: rounding, wrapping, interpolation, angles,
 * damping, powers of two and noise. Most checks are single calls with hand-worked results, several
 * of them at points where a simple formula would go wrong, such as ties, equal bounds, zero and
 * values too large for an int. The damping and noise tests loop instead, because smoothness and
 * convergence show only over many samples.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

TEST(MathfTest, RoundingGoesHalfToEven) {
    struct Case {
        float value;
        int expected;
    };
    // Ties go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. The last row is a float whose
    // neighbours are 1 apart: adding 0.5 and taking the floor would turn 10000001 into 10000002.
    const Case cases[] = {{2.5f, 2},   {3.5f, 4},   {-2.5f, -2}, {-3.5f, -4}, {0.5f, 0},
                          {1.5f, 2},   {2.4f, 2},   {2.6f, 3},   {-0.5f, 0},  {-2.6f, -3},
                          {1e7f + 1, 10000001}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.expected) << c.value;
        EXPECT_EQ(Mathf::Round(c.value), static_cast<float>(c.expected)) << c.value;
    }
}

TEST(MathfTest, IntegerConversionsOfUnrepresentableValuesDoNotOverflow) {
    // Casting a float outside the int range, or NaN, is undefined in C++, so these inputs need a
    // defined answer. It is INT_MIN in each case, even for a large positive value.
    EXPECT_EQ(Mathf::RoundToInt(3e9f), INT_MIN);
    EXPECT_EQ(Mathf::FloorToInt(-3e9f), INT_MIN);
    EXPECT_EQ(Mathf::CeilToInt(std::nanf("")), INT_MIN);
    EXPECT_EQ(Mathf::FloorToInt(-1.5f), -2);
    EXPECT_EQ(Mathf::CeilToInt(-1.5f), -1);
}

TEST(MathfTest, RepeatAndPingPongWrapIntoTheirRange) {
    struct Case {
        float t, length, repeat, pingPong;
    };
    // Repeat stays non-negative for negative input: -1 in a length of 3 gives 2. PingPong runs
    // back after reaching the length, so 4 gives 3 - 1 = 2, and exactly 3 gives 3 where Repeat has
    // already wrapped to 0.
    const Case cases[] = {
        {0.0f, 3.0f, 0.0f, 0.0f},  {2.0f, 3.0f, 2.0f, 2.0f},   {3.0f, 3.0f, 0.0f, 3.0f},
        {4.0f, 3.0f, 1.0f, 2.0f},  {7.5f, 3.0f, 1.5f, 1.5f},   {-1.0f, 3.0f, 2.0f, 1.0f},
        {-4.0f, 3.0f, 2.0f, 2.0f}, {370.0f, 360.0f, 10.0f, 350.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.repeat, 1e-5f) << c.t;
        EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.pingPong, 1e-5f) << c.t;
    }
}

TEST(MathfTest, InverseLerpClampsAndHandlesEqualBounds) {
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 15.0f), 0.5f);
    // Bounds may run downwards: (12.5 - 20) / (10 - 20) is 0.75.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(20.0f, 10.0f, 12.5f), 0.75f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 30.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 0.0f), 0.0f);
    // Equal bounds would divide zero by zero, so the result is fixed at 0.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(5.0f, 5.0f, 5.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0.0f, 10.0f, 2.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0.0f, 10.0f, 2.0f), 20.0f);
}

TEST(MathfTest, ApproximatelyUsesARelativeTolerance) {
    // The allowed gap grows with the values: near 1 a gap of 5e-7 passes and 1e-5 fails, while
    // near a million 0.5 passes and 2 fails.
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 5e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Mathf::Approximately(1e6f, 1e6f + 2.0f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    // At zero a relative tolerance shrinks to nothing, so a tiny absolute one decides. Epsilon,
    // the smallest positive subnormal float, still passes against it.
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-40f));  // far above Epsilon * 8
    EXPECT_TRUE(Mathf::Approximately(0.0f, Mathf::Epsilon));
    EXPECT_FLOAT_EQ(Mathf::Epsilon, 1.401298e-45f);
}

TEST(MathfTest, AnglesTakeTheShortWayRound) {
    // Going from 10 to 350 is 340 degrees one way but only 20 the other, hence -20. An exact half
    // turn stays at +180.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.0f, 180.0f), 180.0f);
    // The result is not wrapped: 350 plus half of 20 is 360 and not 0. MoveTowardsAngle, in
    // contrast, returns the target as given, 10 rather than 370, once the step covers the
    // remaining 20 degrees.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 50.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 2.0f, 3.0f), 2.0f);
}

TEST(MathfTest, SmoothDampReachesTargetWithoutOvershoot) {
    // SmoothDamp carries its speed in this variable between calls, so it has to outlive the loop
    // body and be set anew before each separate motion.
    float velocity = 0.0f;
    float value = 0.0f;
    // 200 frames at 60 per second are about 3.3 seconds, some eleven times the smoothing time of
    // 0.3, which leaves ample time to settle.
    for (int frame = 0; frame < 200; ++frame) {
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        ASSERT_LE(value, 10.0f);
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);

    velocity = 0.0f;
    const float capped = Mathf::SmoothDamp(0.0f, 100.0f, velocity, 1.0f, 5.0f, 0.1f);
    EXPECT_LE(capped, 0.5f + 1e-4f);  // at most maxSpeed * deltaTime

    // With a deltaTime of 0 neither the value nor the speed may change; a step divided by that
    // time would not be finite.
    velocity = 3.0f;
    EXPECT_FLOAT_EQ(Mathf::SmoothDamp(1.0f, 10.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 1.0f);
    EXPECT_FLOAT_EQ(velocity, 3.0f);
}

TEST(MathfTest, SignAndPowersOfTwo) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
    EXPECT_FALSE(Mathf::IsPowerOfTwo(0));
    EXPECT_TRUE(Mathf::IsPowerOfTwo(1));
    EXPECT_TRUE(Mathf::IsPowerOfTwo(1024));
    // The top bit alone does not make a negative number a power of two, and zero needs its own
    // refusal because the usual n & (n - 1) test would accept it.
    EXPECT_FALSE(Mathf::IsPowerOfTwo(-8));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(12));
    EXPECT_EQ(Mathf::NextPowerOfTwo(0), 0);
    EXPECT_EQ(Mathf::NextPowerOfTwo(1), 1);
    EXPECT_EQ(Mathf::NextPowerOfTwo(100), 128);
    EXPECT_EQ(Mathf::NextPowerOfTwo(128), 128);
    // 100 is 28 from 128 and 36 from 64, while 90 is nearer to 64. 96 lies exactly between them
    // and goes up.
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(100), 128);
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(90), 64);
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(96), 128);
    EXPECT_EQ(Mathf::Max({3.0f, 9.0f, -1.0f}), 9.0f);
    EXPECT_EQ(Mathf::Min({3, 9, -1}), -1);
    // An empty list yields 0 instead of reading a first element that does not exist.
    EXPECT_EQ(Mathf::Max(std::initializer_list<int>{}), 0);
    EXPECT_EQ(Mathf::Clamp(15, 0, 10), 10);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
}

TEST(MathfTest, PerlinNoiseIsSmoothAndInsideZeroToOne) {
    float previous = Mathf::PerlinNoise(0.0f, 0.37f);
    // The extremes start at the opposite ends of the range so that the samples pull them apart.
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 1; i <= 4000; ++i) {
        const float x = static_cast<float>(i) * 0.01f;
        // The path is slanted, 0.01 in x and 0.003 in y per step, so both coordinates cross whole
        // numbers, where a faulty blend would show as a jump.
        const float n = Mathf::PerlinNoise(x, 0.37f + x * 0.3f);
        ASSERT_GE(n, 0.0f);
        ASSERT_LE(n, 1.0f);
        EXPECT_LT(std::fabs(n - previous), 0.05f) << x;  // no jumps between close samples
        lowest = std::fmin(lowest, n);
        highest = std::fmax(highest, n);
        previous = n;
    }
    EXPECT_LT(lowest, 0.3f);  // it does vary
    EXPECT_GT(highest, 0.7f);
    EXPECT_EQ(Mathf::PerlinNoise(-3.25f, 7.5f), Mathf::PerlinNoise(-3.25f, 7.5f));
    EXPECT_NEAR(Mathf::PerlinNoise(1.3f, 2.7f), Mathf::PerlinNoise(257.3f, 2.7f), 1e-4f);  // repeats every 256
}

} // namespace
} // namespace engine
