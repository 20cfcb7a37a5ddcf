/*
 * Pins the value of the ease shapes at the start, the middle and the end, and the effect of their
 * extra parameters. The table feeds one parameterised test, while INTERNAL_Zero has a test of its
 * own because it does not start at 0. Further tests cover curves used as eases and the
 * registration of the enums by name, which the table test also relies on to label its failures.
 */
#include "engine/tween/Easing.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/EnumRegistry.h"

namespace {

using engine::AnimationCurve;
using engine::Ease;
using engine::Easing;

// In and Out shapes that mirror each other add up to 1 at the half: InBounce 0.234375 and
// OutBounce 0.765625.
struct EaseCase {
    Ease ease;
    float atHalf;  // the closed form of each shape at t = 0.5
};

// Default overshoot 1.70158, elastic period 0.3 (0.45 in-out), two flashes.
const EaseCase kCases[] = {
    {Ease::Unset, 0.75f},  // the default ease, OutQuad
    {Ease::Linear, 0.5f},
    {Ease::InSine, 0.29289322f},
    {Ease::OutSine, 0.70710678f},
    {Ease::InOutSine, 0.5f},
    {Ease::InQuad, 0.25f},
    {Ease::OutQuad, 0.75f},
    {Ease::InOutQuad, 0.5f},
    {Ease::InCubic, 0.125f},
    {Ease::OutCubic, 0.875f},
    {Ease::InOutCubic, 0.5f},
    {Ease::InQuart, 0.0625f},
    {Ease::OutQuart, 0.9375f},
    {Ease::InOutQuart, 0.5f},
    {Ease::InQuint, 0.03125f},
    {Ease::OutQuint, 0.96875f},
    {Ease::InOutQuint, 0.5f},
    {Ease::InExpo, 0.03125f},
    {Ease::OutExpo, 0.96875f},
    {Ease::InOutExpo, 0.5f},
    {Ease::InCirc, 0.13397460f},
    {Ease::OutCirc, 0.86602540f},
    {Ease::InOutCirc, 0.5f},
    {Ease::InElastic, -0.05288374f},
    {Ease::OutElastic, 0.97836626f},
    {Ease::InOutElastic, 0.5f},
    {Ease::InBack, -0.0876975f},
    {Ease::OutBack, 1.0876975f},
    {Ease::InOutBack, 0.5f},
    {Ease::InBounce, 0.234375f},
    {Ease::OutBounce, 0.765625f},
    {Ease::InOutBounce, 0.5f},
    {Ease::Flash, 0.5f},
    {Ease::InFlash, 0.85355339f},
    {Ease::OutFlash, 0.14644661f},
    {Ease::InOutFlash, 0.5f},
    {Ease::INTERNAL_Custom, 0.5f},  // no curve: linear
};

class EaseShapes : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseShapes, StartAtZeroEndAtOneAndMatchTheShapeAtHalf) {
    const EaseCase& c = GetParam();
    const std::string name = engine::Enum<Ease>::ToString(c.ease);
    // The two ends are compared exactly, since a tween must start and finish on its given values;
    // the middle is allowed rounding.
    EXPECT_EQ(Easing::Evaluate(c.ease, 0.0f), 0.0f) << name;
    EXPECT_EQ(Easing::Evaluate(c.ease, 1.0f), 1.0f) << name;
    EXPECT_NEAR(Easing::Evaluate(c.ease, 0.5f), c.atHalf, 1e-5f) << name;
}

INSTANTIATE_TEST_SUITE_P(AllShapes, EaseShapes, ::testing::ValuesIn(kCases));

// Already 1 at position 0, so a tween with this ease shows its end value from the start.
TEST(Easing, ZeroEaseSitsAtTheEnd) {
    EXPECT_EQ(Easing::Evaluate(Ease::INTERNAL_Zero, 0.0f), 1.0f);
    EXPECT_EQ(Easing::Evaluate(Ease::INTERNAL_Zero, 0.5f), 1.0f);
    EXPECT_EQ(Easing::Evaluate(Ease::INTERNAL_Zero, 1.0f), 1.0f);
}

// The third argument is the overshoot for the Back shapes and the number of flashes for Flash; the
// fourth is the elastic period. With no overshoot, InBack at 0.5 is 0.5 cubed, 0.125.
TEST(Easing, OvershootAndPeriodShapeTheCurves) {
    // Back with no overshoot is a plain cubic.
    EXPECT_NEAR(Easing::Evaluate(Ease::InBack, 0.5f, 0.0f), 0.125f, 1e-6f);
    // Above 1 near the end: with u = 0.9 - 1 = -0.1, the value is 1 + u * u * (2.70158 * u +
    // 1.70158) = 1.0143142.
    EXPECT_NEAR(Easing::Evaluate(Ease::OutBack, 0.9f, 1.70158f), 1.0143142f, 1e-5f);
    // One flash is a single smooth rise; three flashes are five half waves.
    EXPECT_NEAR(Easing::Evaluate(Ease::Flash, 0.25f, 1.0f), 0.14644661f, 1e-5f);
    // Five half waves are 0.2 wide each, so 0.2 is the first peak.
    EXPECT_NEAR(Easing::Evaluate(Ease::Flash, 0.2f, 3.0f), 1.0f, 1e-5f);
    // A shorter period makes the elastic wobble differently.
    EXPECT_NE(Easing::Evaluate(Ease::OutElastic, 0.5f, 1.0f, 0.3f), Easing::Evaluate(Ease::OutElastic, 0.5f, 1.0f, 0.1f));
}

TEST(Easing, CurveRunsOverItsKeyRange) {
    // Keys at times 2 and 4 with slope 1 make a straight line. Position 0.5 maps to time 3, where
    // the value is 1. The result is not scaled to end at 1: position 1 gives the last key's value,
    // 2.
    const AnimationCurve curve({{2.0f, 0.0f, 1.0f, 1.0f}, {4.0f, 2.0f, 1.0f, 1.0f}});
    EXPECT_FLOAT_EQ(Easing::Evaluate(curve, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(Easing::Evaluate(curve, 0.5f), 1.0f);
    EXPECT_FLOAT_EQ(Easing::Evaluate(curve, 1.0f), 2.0f);
}

TEST(Easing, EnumIsRegisteredByNameInOrder) {
    const auto* info = engine::EnumRegistry::FindByName("engine.Ease");
    ASSERT_NE(info, nullptr);
    // The 37 eases in kCases plus INTERNAL_Zero. Asserted first because the checks below index
    // into the list.
    ASSERT_EQ(info->members.size(), 38u);
    EXPECT_EQ(info->members.front().first, "Unset");
    EXPECT_EQ(info->members[6].first, "OutQuad");
    EXPECT_EQ(info->members.back().first, "INTERNAL_Custom");
    EXPECT_EQ(engine::Enum<Ease>::Parse("InOutBounce"), Ease::InOutBounce);
    EXPECT_EQ(engine::Enum<engine::LoopType>::Parse("Yoyo"), engine::LoopType::Yoyo);
}

} // namespace
