/*
 * Checks easing curves at fixed points, at both ends of their range and outside it, and then the
 * vector helpers for random and replaced components. The table test and the loop test both go
 * through GetEase, which turns a type and a power into a callable; the back-curve test calls the
 * curve functions directly. No test here needs an engine world or shares state with another.
 */
#include <gtest/gtest.h>

#include "flumo/core/Ease.h"
#include "flumo/core/Extension.h"

namespace {

using Flumo::Ease;

struct EaseCase {
    Ease::Type type;
    Ease::Power power;
    float x;
    float expected;
};

class EaseTableTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTableTest, GivesTheCurveValue) {
    const EaseCase c = GetParam();
    // The first call picks the curve and the second evaluates it. For InOut Quint at 0.25 the
    // rising half gives 16 * 0.25^5 = 0.015625; for Out Quart at 0.5 it is 1 - 0.5^4 = 0.9375.
    EXPECT_NEAR(Ease::GetEase(c.type, c.power)(c.x), c.expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Points, EaseTableTest,
    ::testing::Values(EaseCase{Ease::Type::InOut, Ease::Power::Quint, 0.5f, 0.5f},
                      EaseCase{Ease::Type::InOut, Ease::Power::Quint, 0.25f, 0.015625f},
                      EaseCase{Ease::Type::InOut, Ease::Power::Quad, 0.75f, 0.875f},
                      EaseCase{Ease::Type::OutBack, Ease::Power::Quad, 0.5f, 1.1875f},
                      EaseCase{Ease::Type::In, Ease::Power::Quad, 0.5f, 0.25f},
                      EaseCase{Ease::Type::Out, Ease::Power::Quart, 0.5f, 0.9375f},
                      EaseCase{Ease::Type::Out, Ease::Power::Cubic, 0.5f, 0.875f},
                      // Not clamped: outside 0..1 the polynomial goes on.
                      EaseCase{Ease::Type::In, Ease::Power::Cubic, 2.0f, 8.0f},
                      // Linear power, and values outside the enumerations, give Linear.
                      EaseCase{Ease::Type::In, Ease::Power::Linear, 0.3f, 0.3f},
                      EaseCase{Ease::Type::OutBack, Ease::Power::Linear, 0.3f, 0.3f},
                      EaseCase{static_cast<Ease::Type>(9), Ease::Power::Quad, 0.3f, 0.3f},
                      EaseCase{Ease::Type::In, static_cast<Ease::Power>(-1), 0.3f, 0.3f}));

TEST(EaseTest, EverySelectableCurveRunsFromZeroToOne) {
    // The integer bounds mirror the enumerations, so a new type or power is left untested until
    // they are raised.
    for (int type = 0; type <= 3; ++type) {
        for (int power = 0; power <= 4; ++power) {
            const Ease::Function f = Ease::GetEase(static_cast<Ease::Type>(type), static_cast<Ease::Power>(power));
            EXPECT_NEAR(f(0.0f), 0.0f, 1e-6f) << type << "/" << power;
            EXPECT_NEAR(f(1.0f), 1.0f, 1e-6f) << type << "/" << power;
        }
    }
}

TEST(EaseTest, BackCurvesOvershootAndSettle) {
    // A back curve passes 1 before its end and comes back, so 0.9 already gives more than the
    // final value.
    EXPECT_NEAR(Ease::OutBack(0.9f), 1.0143f, 1e-4f);
    EXPECT_FLOAT_EQ(Ease::OutBack(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(Ease::OutBack(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(Ease::OutBackLinear(0.0f), 0.0f);
    EXPECT_GT(Ease::OutBackQuint(0.8f), 1.0f);
    EXPECT_FLOAT_EQ(Ease::OutPowBack(0.5f, 2.0f), Ease::OutBackQuad(0.5f));
    EXPECT_FLOAT_EQ(Ease::OutPowBack(0.5f, 1.0f), Ease::OutBackLinear(0.5f));
}

TEST(ExtensionTest, RandomVectorStaysInItsRange) {
    for (int i = 0; i < 200; ++i) {
        // Equal bounds leave a single possible value; the small margin above the upper bound
        // allows for float rounding.
        const engine::Vector3 same = Flumo::Extension::RandomVector3(2.0f, 2.0f);
        for (float v : {same.x, same.y, same.z}) {
            EXPECT_GE(v, 2.0f);
            EXPECT_LE(v, 2.0001f);
        }
        const engine::Vector3 spread = Flumo::Extension::RandomVector3(-10.0f, 10.0f);
        for (float v : {spread.x, spread.y, spread.z}) {
            EXPECT_GE(v, -10.0f);
            EXPECT_LE(v, 10.0001f);
        }
    }
    const engine::Vector3 replaced = Flumo::Extension::WithY(engine::Vector3(1.0f, 2.0f, 3.0f), 7.0f);
    EXPECT_EQ(replaced, engine::Vector3(1.0f, 7.0f, 3.0f));
}

} // namespace
