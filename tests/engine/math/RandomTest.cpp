/*
 * Tests the random source, whose state is shared by its static calls, so each draw depends on the
 * draws before it. The fixture resets that state around each test, which makes the sequences
 * repeatable. Ranges and shapes are checked over many draws with limits loose enough for chance,
 * while seeding, saving and restoring are checked by exact equality of whole sequences.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "engine/base/RuntimeReset.h"
#include "engine/math/Random.h"
#include "tests/engine/math/MathTestSupport.h"

namespace engine {
namespace {

// Resetting before a test makes its draws independent of what ran earlier, and resetting
// afterwards keeps a seed set here from reaching other tests.
class RandomTest : public ::testing::Test {
protected:
    void SetUp() override { RuntimeReset::ResetAll(); }
    void TearDown() override { RuntimeReset::ResetAll(); }
};

TEST_F(RandomTest, IntRangeExcludesTheTopAndReachesEveryOtherValue) {
    // Each of the six values is expected about 1000 times, with a usual spread of about 29, so the
    // limit of 800 below fails only for a real bias.
    std::array<int, 6> seen{};
    for (int i = 0; i < 6000; ++i) {
        const int value = Random::Range(1, 7);
        ASSERT_GE(value, 1);
        ASSERT_LT(value, 7);
        ++seen[static_cast<std::size_t>(value - 1)];
    }
    for (const int count : seen) EXPECT_GT(count, 800);  // roughly even

    for (int i = 0; i < 200; ++i) {
        const int value = Random::Range(-3, -1);
        ASSERT_TRUE(value == -3 || value == -2) << value;
    }
    // An empty or reversed int range returns its first argument; the float version below treats
    // reversed bounds as an ordinary range.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    const int wide = Random::Range(INT_MIN, INT_MAX);  // span beyond int must not overflow
    EXPECT_LT(wide, INT_MAX);
}

TEST_F(RandomTest, FloatRangeStaysInsideBothEnds) {
    float lowest = 10.0f;
    float highest = -10.0f;
    // The outer 0.01 at each end is about 1/650 of the range, so roughly 30 of the 20000 draws
    // should fall there. That many draws are needed for the end checks after the loop.
    for (int i = 0; i < 20000; ++i) {
        const float value = Random::Range(-2.5f, 4.0f);
        ASSERT_GE(value, -2.5f);
        ASSERT_LE(value, 4.0f);
        lowest = std::fmin(lowest, value);
        highest = std::fmax(highest, value);
        const float reversed = Random::Range(1.0f, 0.5f);
        ASSERT_GE(reversed, 0.5f);
        ASSERT_LE(reversed, 1.0f);
        const float unit = Random::Value();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LE(unit, 1.0f);
    }
    EXPECT_LT(lowest, -2.49f);
    EXPECT_GT(highest, 3.99f);
    EXPECT_EQ(Random::Range(3.0f, 3.0f), 3.0f);
}

TEST_F(RandomTest, SeedingRepeatsTheSequence) {
    // Floats and ints alternate so that both kinds of draw are shown to follow the seeded state.
    // The ints stay below 1000 and convert to float exactly.
    const auto draw = [] {
        std::vector<float> values;
        for (int i = 0; i < 32; ++i) {
            values.push_back(Random::Value());
            values.push_back(static_cast<float>(Random::Range(0, 1000)));
        }
        return values;
    };
    Random::InitState(42);
    const std::vector<float> first = draw();
    Random::InitState(42);
    EXPECT_EQ(draw(), first);
    Random::InitState(43);
    EXPECT_NE(draw(), first);

    // Saved state resumes where it was.
    Random::InitState(7);
    (void)draw();
    // The state is taken after 64 draws, so this tests resuming in mid-sequence. The saved copy
    // must not advance with the draws that follow it.
    const Random::State saved = Random::state();
    const std::vector<float> next = draw();
    Random::SetState(saved);
    EXPECT_EQ(draw(), next);
}

TEST_F(RandomTest, ResetReturnsToTheDefaultSeed) {
    Random::InitState(Random::kDefaultSeed);
    const float expected = Random::Value();
    // The state is moved away from the default first; otherwise a reset that did nothing might go
    // unnoticed.
    Random::InitState(999);
    (void)Random::Value();
    RuntimeReset::ResetAll();
    EXPECT_EQ(Random::Value(), expected);
}

TEST_F(RandomTest, GeometricDrawsStayOnOrInsideTheUnitShapes) {
    // Adds up the surface points: for an even spread the mean of 2000 unit vectors has a length
    // near 0.02, well under the limit of 0.1.
    Vector3 sum;
    for (int i = 0; i < 2000; ++i) {
        ASSERT_LE(Random::insideUnitCircle().sqrMagnitude(), 1.0f);
        const Vector3 inside = Random::insideUnitSphere();
        ASSERT_LE(inside.sqrMagnitude(), 1.0f);
        const Vector3 on = Random::onUnitSphere();
        ASSERT_NEAR(on.magnitude(), 1.0f, 1e-5f);
        sum += on;
        const Quaternion q = Random::rotation();
        // The dot of a quaternion with itself is its squared length, which has to be 1 for a valid
        // rotation.
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
        const Quaternion u = Random::rotationUniform();
        ASSERT_NEAR(Quaternion::Dot(u, u), 1.0f, 1e-5f);
    }
    EXPECT_LT((sum / 2000.0f).magnitude(), 0.1f);  // no favoured direction
}

TEST_F(RandomTest, ColorHsvDrawsInsideTheRanges) {
    for (int i = 0; i < 500; ++i) {
        // The arguments are minimum and maximum pairs for hue, saturation, value and alpha.
        const Color c = Random::ColorHSV(0.0f, 0.1f, 0.5f, 1.0f, 0.5f, 1.0f, 0.2f, 0.4f);
        float h = 0, s = 0, v = 0;
        Color::RGBToHSV(c, h, s, v);
        ASSERT_TRUE(h <= 0.1f + 1e-5f || h == 0.0f) << h;
        // The small allowance covers rounding on the way to RGB and back. Alpha takes no part in
        // that conversion, so its limits are exact.
        ASSERT_GE(s, 0.5f - 1e-5f);
        ASSERT_GE(v, 0.5f - 1e-5f);
        ASSERT_GE(c.a, 0.2f);
        ASSERT_LE(c.a, 0.4f);
        EXPECT_EQ(Random::ColorHSV().a, 1.0f);
    }
}

} // namespace
} // namespace engine
