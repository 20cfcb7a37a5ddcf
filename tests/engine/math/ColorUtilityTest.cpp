/*
 * Pins how text becomes a colour and how a colour becomes hex text. The accepting tests walk
 * tables and compare through Color32, so the expected values are exact bytes and float rounding
 * does not matter. The rejecting test starts from a marker colour to show that a failed parse
 * writes nothing, and the last test feeds the writer's output back into the parser.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "engine/math/Color32.h"
#include "engine/math/ColorUtility.h"
#include "tests/engine/math/MathTestSupport.h"

namespace engine {
namespace {

TEST(ColorUtilityTest, ParsesEveryHexForm) {
    struct Case {
        std::string_view text;
        Color32 expected;
    };
    // In the short forms each digit is doubled: #F80 reads as FF, 88, 00, which is 255, 136, 0,
    // and the fourth digit c becomes CC, or 204. Forms without alpha digits come out opaque.
    const Case cases[] = {
        {"#F80", {255, 136, 0, 255}},          {"#f80c", {255, 136, 0, 204}},
        {"#FF8800", {255, 136, 0, 255}},       {"#12abEF", {0x12, 0xAB, 0xEF, 255}},
        {"#12ABEF80", {0x12, 0xAB, 0xEF, 0x80}}, {"#00000000", {0, 0, 0, 0}},
        {"#FFF", {255, 255, 255, 255}},
    };
    for (const Case& c : cases) {
        Color color;
        ASSERT_TRUE(ColorUtility::TryParseHtmlString(c.text, color)) << c.text;
        EXPECT_EQ(Color32(color), c.expected) << c.text;
    }
    // The float channels are checked here without the Color32 conversion: 0x80 is 128, so the
    // channel is 128/255, slightly above one half.
    Color half;
    ASSERT_TRUE(ColorUtility::TryParseHtmlString("#80808080", half));
    EXPECT_FLOAT_EQ(half.r, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(half.a, 128.0f / 255.0f);
}

TEST(ColorUtilityTest, ParsesNamesInAnyCase) {
    struct Case {
        std::string_view text;
        Color32 expected;
    };
    // Some names are easy to mix up: lime is full green while green is 128, and navy is 128 where
    // darkblue is 160. Cyan and aqua share one value, as do magenta and fuchsia.
    const Case cases[] = {
        {"red", {255, 0, 0, 255}},          {"CYAN", {0, 255, 255, 255}},     {"blue", {0, 0, 255, 255}},
        {"darkblue", {0, 0, 160, 255}},     {"LightBlue", {173, 216, 230, 255}}, {"purple", {128, 0, 128, 255}},
        {"yellow", {255, 255, 0, 255}},     {"lime", {0, 255, 0, 255}},       {"fuchsia", {255, 0, 255, 255}},
        {"white", {255, 255, 255, 255}},    {"silver", {192, 192, 192, 255}}, {"grey", {128, 128, 128, 255}},
        {"black", {0, 0, 0, 255}},          {"orange", {255, 165, 0, 255}},   {"brown", {165, 42, 42, 255}},
        {"maroon", {128, 0, 0, 255}},       {"green", {0, 128, 0, 255}},      {"olive", {128, 128, 0, 255}},
        {"navy", {0, 0, 128, 255}},         {"teal", {0, 128, 128, 255}},     {"aqua", {0, 255, 255, 255}},
        {"Magenta", {255, 0, 255, 255}},
    };
    for (const Case& c : cases) {
        Color color;
        ASSERT_TRUE(ColorUtility::TryParseHtmlString(c.text, color)) << c.text;
        EXPECT_EQ(Color32(color), c.expected) << c.text;
    }
}

TEST(ColorUtilityTest, RejectsBadInputAndLeavesTheColourAlone) {
    // Only 3, 4, 6 or 8 digits after the # are accepted. The entries with a sign or a space guard
    // against number parsers such as strtol, which would let them through. Nothing is trimmed, and
    // grey is a known name while gray is not.
    const std::string_view bad[] = {"",          "#",        "#12",       "#12345",  "#1234567", "#123456789",
                                    "#GG0000",   "#12 456",  "FF0000",    "#-12",    " red",     "red ",
                                    "reddish",   "gray",     "#FF00FF\n", "#+FF",    "##FFF"};
    for (const std::string_view text : bad) {
        Color color(0.1f, 0.2f, 0.3f, 0.4f);
        EXPECT_FALSE(ColorUtility::TryParseHtmlString(text, color)) << "'" << text << "'";
        EXPECT_EQ(color.r, 0.1f);
        EXPECT_EQ(color.g, 0.2f);
        EXPECT_EQ(color.b, 0.3f);
        EXPECT_EQ(color.a, 0.4f);
    }
}

TEST(ColorUtilityTest, WritesUpperCaseHex) {
    // Half of 255 is 127.5 and is written as 80, which is 128; alpha 0.2 is 51, or 33. The RGB
    // form drops the alpha.
    EXPECT_EQ(ColorUtility::ToHtmlStringRGB(Color(1, 0.5f, 0.0f, 0.2f)), "FF8000");
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color(1, 0.5f, 0.0f, 0.2f)), "FF800033");
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color(2, -1, 0.0f, 1)), "FF0000FF");  // clamped
    Color parsed;
    // The writer emits no #, so it is added before parsing. Alpha 7 must be written as 07, since a
    // lone digit would leave seven digits, a length the parser refuses.
    ASSERT_TRUE(ColorUtility::TryParseHtmlString("#" + ColorUtility::ToHtmlStringRGBA(Color32(18, 171, 239, 7)), parsed));
    EXPECT_EQ(Color32(parsed), Color32(18, 171, 239, 7));
}

} // namespace
} // namespace engine
