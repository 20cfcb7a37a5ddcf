/*
 * Checks the float colour and the byte colour, the conversions between them, blending, and the
 * change to and from HSV. Float colours may leave the range 0 to 1 in sums and unclamped blends,
 * while byte colours are held to 0 to 255. The expected values also fix how each path rounds, and
 * that differs: conversion goes to the nearest byte, a byte blend cuts the fraction off.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "tests/engine/math/MathTestSupport.h"

namespace engine {
namespace {

// Goes from bytes to floats and back for all 256 values. Green and alpha differ from red in nearly
// all steps, so a mixed-up channel shows.
TEST(ColorTest, Color32RoundTripsEveryByte) {
    for (int value = 0; value < 256; ++value) {
        const auto byte = static_cast<std::uint8_t>(value);
        const Color32 original(byte, static_cast<std::uint8_t>(255 - value), byte, static_cast<std::uint8_t>(value / 2));
        const Color asFloat = original;
        EXPECT_FLOAT_EQ(asFloat.r, static_cast<float>(value) / 255.0f);
        EXPECT_EQ(Color32(asFloat), original) << value;
    }
}

TEST(ColorTest, ToBytesClampsAndRoundsToNearest) {
    struct Case {
        float component;
        int expected;
    };
    // The cases sit near the rounding edge: 0.5 * 255 = 127.5 goes up to 128, while 0.499 * 255 =
    // 127.2 goes to 127. NaN has to become 0.
    const Case cases[] = {{-0.5f, 0}, {0.0f, 0}, {0.5f, 128}, {0.499f, 127}, {1.0f, 255},
                          {2.0f, 255}, {0.2f, 51}, {0.75f, 191}, {std::nanf(""), 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(Color32(Color(c.component, 0, 0, 1)).r, c.expected) << c.component;
    }
}

TEST(ColorTest, NamedColours) {
    EXPECT_EQ(Color::yellow.g, 0.921568632f);
    EXPECT_EQ(Color::yellow.b, 0.0156862754f);
    // 0.921568632 * 255 is 235 and 0.0156862754 * 255 is 4.
    EXPECT_EQ(Color32(Color::yellow), Color32(255, 235, 4, 255));
    EXPECT_TRUE(Color::grey == Color::gray);
    EXPECT_EQ(Color::clear.a, 0.0f);
    EXPECT_EQ(Color(1, 0.5f, 0).a, 1.0f);  // three components: opaque
}

TEST(ColorTest, LerpAndOperators) {
    EXPECT_TRUE(Color::Lerp(Color::black, Color::white, 0.5f) == Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_TRUE(Color::Lerp(Color::black, Color::white, 3.0f) == Color::white);
    EXPECT_TRUE(Color::LerpUnclamped(Color::black, Color::white, 2.0f) == Color(2, 2, 2, 1));
    // Alpha is scaled and added like the other channels, and sums are not clamped: red plus blue
    // has alpha 2.
    EXPECT_TRUE(Color::red * 0.5f == Color(0.5f, 0, 0, 0.5f));
    EXPECT_TRUE(Color::red + Color::blue == Color(1, 0, 1, 2));
    EXPECT_TRUE(Color::white * Color(0.5f, 0.25f, 1, 1) == Color(0.5f, 0.25f, 1, 1));
    // Half of 255 is 127.5 and comes out as 127, not as the 128 that converting a float 0.5 gives.
    EXPECT_EQ(Color32::Lerp(Color32(0, 0, 0, 0), Color32(255, 100, 10, 255), 0.5f), Color32(127, 50, 5, 127));
    EXPECT_EQ(Color32::LerpUnclamped(Color32(0, 0, 0, 0), Color32(255, 100, 10, 255), 2.0f),
              Color32(255, 200, 20, 255));  // kept inside a byte
    EXPECT_EQ(Color32::LerpUnclamped(Color32(0, 0, 0, 0), Color32(255, 100, 10, 255), -1.0f), Color32(0, 0, 0, 0));
}

TEST(ColorTest, HsvConversionsRoundTrip) {
    struct Case {
        float h, s, v;
        Color rgb;
    };
    // For the fifth case the largest channel is v = 0.8 and the smallest 0.8 * (1 - 0.5) = 0.4.
    // Grey has no hue of its own and must report hue 0 and saturation 0.
    const Case cases[] = {
        {0.0f, 1.0f, 1.0f, Color::red},         {1.0f / 3.0f, 1.0f, 1.0f, Color::green},
        {2.0f / 3.0f, 1.0f, 1.0f, Color::blue}, {1.0f / 6.0f, 1.0f, 1.0f, Color(1, 1, 0)},
        {0.5f, 0.5f, 0.8f, Color(0.4f, 0.8f, 0.8f)}, {0.0f, 0.0f, 0.25f, Color(0.25f, 0.25f, 0.25f)},
        {5.0f / 6.0f, 1.0f, 0.5f, Color(0.5f, 0, 0.5f)},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Color::HSVToRGB(c.h, c.s, c.v) == c.rgb) << c.h;
        // Start values that no result can have, so an output left unwritten fails the checks.
        float h = -1, s = -1, v = -1;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-5f);
        EXPECT_NEAR(s, c.s, 1e-5f);
        EXPECT_NEAR(v, c.v, 1e-5f);
    }
    EXPECT_TRUE(Color::HSVToRGB(1.0f, 1.0f, 1.0f) == Color::red);  // hue wraps
    // The last argument says whether a value above 1 is kept: false brings 2 down to 1, true
    // leaves red at 2.
    EXPECT_TRUE(Color::HSVToRGB(0.0f, 1.0f, 2.0f, false) == Color::red);
    EXPECT_TRUE(Color::HSVToRGB(0.0f, 1.0f, 2.0f, true) == Color(2, 0, 0, 1));
}

} // namespace
} // namespace engine
