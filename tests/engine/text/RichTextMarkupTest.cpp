/*
 * Checks the rich text parser, which turns a marked-up string into a flat list of visible
 * characters, each with its resolved style and its position in the source, plus a list of link
 * records. The table-driven tests compare only the surviving text, since a tag is either consumed
 * or kept as typed. The others look at single characters to see how nested colours, sizes, styles
 * and links open and unwind. Styles are observable only through a character, so tag tests put a
 * letter after the tag.
 */
#include "engine/text/RichTextMarkup.h"
#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using engine::Color32;
using engine::RichTextMarkup;
using engine::RichTextOptions;
using engine::RichTextParseResult;

// Flattens the result to a byte string that can be compared with a literal. Each non-ASCII code
// point becomes a single "?", so the length still equals the character count.
std::string Plain(const RichTextParseResult& result) {
    std::u32string text;
    for (const auto& c : result.characters) {
        text.push_back(c.character);
    }
    std::string out;
    for (const char32_t c : text) {
        // The cases below are ASCII apart from the replacement character.
        out += c < 0x80 ? std::string(1, static_cast<char>(c)) : std::string("?");
    }
    return out;
}

struct TextCase {
    const char* markup;
    const char* plain;
};

class RichTextMarkupTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(RichTextMarkupTextTest, LeavesTheVisibleCharacters) {
    EXPECT_EQ(Plain(RichTextMarkup::Parse(GetParam().markup)), GetParam().plain);
}

// A rejected tag stays whole, brackets included. In "<<b>x" the first bracket is plain text and
// the tag is still found at the second. An unclosed noparse runs to the end of the text, and
// sprite tags leave no character behind.
INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextMarkupTextTest,
    ::testing::Values(
        TextCase{"plain text", "plain text"},
        TextCase{"a<b>b</b><i>c</i><u>d</u><s>e</s>", "abcde"},
        TextCase{"<B>x</B>", "x"},
        TextCase{"<color=red>x</color><color=\"blue\">y</color><color=#12ab34>z</color>", "xyz"},
        TextCase{"<size=20>a</size><size=150%>b</size>", "ab"},
        TextCase{"<link=\"wave\">a</link><link=shake>b</link>", "ab"},
        TextCase{"a<sprite=3>b<sprite name=\"star\">c<sprite>", "abc"},
        TextCase{"a<br>b", "a\nb"},
        TextCase{"<alpha=#80>x", "x"},
        TextCase{"<noparse><b>x</b></noparse>", "<b>x</b>"},
        TextCase{"<noparse>open to the end <i>", "open to the end <i>"},
        // Unknown or malformed tags stay as typed.
        TextCase{"<unknown>x", "<unknown>x"},
        TextCase{"<color=nocolour>x", "<color=nocolour>x"},
        TextCase{"<color=#12345>x", "<color=#12345>x"},
        TextCase{"<color=\"red>x", "<color=\"red>x"},
        TextCase{"<size=big>x", "<size=big>x"},
        TextCase{"<size=-4>x", "<size=-4>x"},
        TextCase{"<link>x", "<link>x"},
        TextCase{"<b >x", "<b >x"},
        TextCase{"<>x", "<>x"},
        TextCase{"a < b and c > d", "a < b and c > d"},
        TextCase{"1 < 2", "1 < 2"},
        TextCase{"<<b>x", "<x"},
        TextCase{"<sprites>", "<sprites>"},
        // A known closing with nothing open is dropped.
        TextCase{"x</b></color></size></link>", "x"}));

TEST(RichTextMarkupTest, RichTextOffKeepsEveryCharacter) {
    RichTextOptions options;
    options.richText = false;
    const auto result = RichTextMarkup::Parse("<b>x</b><br>", options);
    EXPECT_EQ(Plain(result), "<b>x</b><br>");
    // Index 3 is the x, after the three characters of the literal <b>.
    EXPECT_FALSE(result.characters[3].style.bold);
    EXPECT_TRUE(result.links.empty());
}

struct ColorCase {
    const char* tag;
    Color32 expected;
};

// Short hex forms double each digit: #F80 means FF 88 00, or 255, 136, 0, and the fourth digit of
// #F808 gives an alpha of 136. A missing alpha is 255. Names ignore case, and single or double
// quotes are optional.
TEST(RichTextMarkupTest, ColourTagForms) {
    const std::vector<ColorCase> cases{
        {"<color=#FF8000>", {255, 128, 0, 255}},   {"<color=#ff800080>", {255, 128, 0, 128}},
        {"<color=#F80>", {255, 136, 0, 255}},      {"<color=#F808>", {255, 136, 0, 136}},
        {"<color=red>", {255, 0, 0, 255}},         {"<color=\"red\">", {255, 0, 0, 255}},
        {"<color='lime'>", {0, 255, 0, 255}},      {"<color=Orange>", {255, 165, 0, 255}},
        {"<color=\"#00FF00\">", {0, 255, 0, 255}}, {"<color=grey>", {128, 128, 128, 255}},
        {"<color=navy>", {0, 0, 128, 255}},        {"<color=magenta>", {255, 0, 255, 255}},
    };
    for (const ColorCase& c : cases) {
        SCOPED_TRACE(c.tag);
        const auto result = RichTextMarkup::Parse(std::string(c.tag) + "x");
        ASSERT_EQ(result.characters.size(), 1u);
        ASSERT_TRUE(result.characters[0].style.color.has_value());
        EXPECT_EQ(*result.characters[0].style.color, c.expected);
    }
}

// Closing a colour returns to the enclosing one, so d is red again. Outside all colour tags the
// style holds no colour at all, rather than a default one.
TEST(RichTextMarkupTest, ColoursNestAndUnwind) {
    const auto result = RichTextMarkup::Parse("a<color=red>b<color=blue>c</color>d</color>e");
    ASSERT_EQ(Plain(result), "abcde");
    EXPECT_FALSE(result.characters[0].style.color.has_value());
    EXPECT_EQ(*result.characters[1].style.color, Color32(255, 0, 0, 255));
    EXPECT_EQ(*result.characters[2].style.color, Color32(0, 0, 255, 255));
    EXPECT_EQ(*result.characters[3].style.color, Color32(255, 0, 0, 255));
    EXPECT_FALSE(result.characters[4].style.color.has_value());
}

// Alpha is kept apart from colour, so the later colour tag does not reset it. The value needs two
// hex digits; with one the tag stays as text.
TEST(RichTextMarkupTest, AlphaTagAppliesToTheRestOfTheText) {
    const auto result = RichTextMarkup::Parse("a<alpha=#40>b<color=red>c");
    EXPECT_FALSE(result.characters[0].style.alpha.has_value());
    EXPECT_EQ(result.characters[1].style.alpha, std::optional<std::uint8_t>(0x40));
    EXPECT_EQ(result.characters[2].style.alpha, std::optional<std::uint8_t>(0x40));
    EXPECT_EQ(Plain(RichTextMarkup::Parse("<alpha=#4>x")), "<alpha=#4>x");
}

// A percentage applies to the size around the tag and not to the base: 50% inside 40 is 20. Once
// both sizes are closed the base is back, so 150% of 20 gives 30.
TEST(RichTextMarkupTest, SizesNestAndPercentagesScaleTheEnclosingSize) {
    RichTextOptions options;
    options.fontSize = 20.0f;
    const auto result = RichTextMarkup::Parse("a<size=40>b<size=50%>c</size>d</size>e<size=150%>f", options);
    ASSERT_EQ(Plain(result), "abcdef");
    const std::vector<float> expected{20.0f, 40.0f, 20.0f, 40.0f, 20.0f, 30.0f};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_FLOAT_EQ(result.characters[i].style.size, expected[i]) << "character " << i;
    }
}

// The first closing tag brings the bold depth from two to one, so y is still bold; only the second
// ends it. Italic, underline and strikethrough may stay open at the end of the text.
TEST(RichTextMarkupTest, StyleTagsCountTheirDepth) {
    const auto result = RichTextMarkup::Parse("<b><b>x</b>y</b>z<i><u><s>w");
    ASSERT_EQ(Plain(result), "xyzw");
    EXPECT_TRUE(result.characters[0].style.bold);
    EXPECT_TRUE(result.characters[1].style.bold);
    EXPECT_FALSE(result.characters[2].style.bold);
    const auto& w = result.characters[3].style;
    EXPECT_TRUE(w.italic && w.underline && w.strikethrough);
    EXPECT_FALSE(w.bold);
}

TEST(RichTextMarkupTest, LinkRecordsItsCharacters) {
    const auto result = RichTextMarkup::Parse("a<link=\"wave\">bc</link>d");
    ASSERT_EQ(result.characters.size(), 4u);
    ASSERT_EQ(result.links.size(), 1u);
    EXPECT_EQ(result.links[0].linkId, "wave");
    EXPECT_EQ(result.links[0].firstCharacterIndex, 1);
    EXPECT_EQ(result.links[0].length, 2);
    // Each character points at its entry in the links list, with -1 for none.
    const std::vector<int> linkOf{-1, 0, 0, -1};
    for (std::size_t i = 0; i < linkOf.size(); ++i) {
        EXPECT_EQ(result.characters[i].style.linkIndex, linkOf[i]) << "character " << i;
    }
}

// Links do not nest: opening one ends the one before. Here ab is the first link, c the second, d
// at index 3 belongs to none, and ef is the third.
TEST(RichTextMarkupTest, LinksWithoutQuotesUnclosedAndBackToBack) {
    const auto result = RichTextMarkup::Parse("<link=shake>ab<link='scale'>c</link>d<link=\"\u00e9t\u00e9\">ef");
    ASSERT_EQ(result.links.size(), 3u);
    EXPECT_EQ(result.links[0].linkId, "shake");
    EXPECT_EQ(result.links[0].firstCharacterIndex, 0);
    EXPECT_EQ(result.links[0].length, 2);  // ended by the next link
    EXPECT_EQ(result.links[1].linkId, "scale");
    EXPECT_EQ(result.links[1].firstCharacterIndex, 2);
    EXPECT_EQ(result.links[1].length, 1);
    EXPECT_EQ(result.links[2].linkId, "\u00e9t\u00e9");
    EXPECT_EQ(result.links[2].firstCharacterIndex, 4);
    EXPECT_EQ(result.links[2].length, 2);  // runs to the end of the text
}

// Positions count the tags' characters too. The accented letter is at 0 although it takes two
// bytes, <b> covers 1 to 3, x is at 4, and the line break takes the position of its tag's opening
// bracket, 5. That tag covers 5 to 8, so the last character is at 9.
TEST(RichTextMarkupTest, SourceIndicesCountCodePoints) {
    const auto result = RichTextMarkup::Parse("\u00e9<b>x<br>\u4e2d");
    ASSERT_EQ(result.characters.size(), 4u);
    EXPECT_EQ(result.characters[0].character, U'\u00e9');
    EXPECT_EQ(result.characters[0].sourceIndex, 0);
    EXPECT_EQ(result.characters[1].sourceIndex, 4);
    EXPECT_EQ(result.characters[2].character, U'\n');
    EXPECT_EQ(result.characters[2].sourceIndex, 5);
    EXPECT_EQ(result.characters[3].character, U'\u4e2d');
    EXPECT_EQ(result.characters[3].sourceIndex, 9);
}

// The input is joined from separate literals because b and c are hex digits and would be swallowed
// by the escape before them. The truncated sequence yields one replacement, the overlong form two
// and the surrogate three.
TEST(RichTextMarkupTest, MalformedUtf8BecomesReplacementCharacters) {
    // A stray continuation byte, a truncated sequence, an overlong form and an encoded surrogate.
    const std::string bytes = std::string("a\x80") + "b\xE4\xB8" + "c\xC0\xAF" + "\xED\xA0\x80";
    const auto result = RichTextMarkup::Parse(bytes);
    std::u32string text;
    for (std::size_t i = 0; i < result.characters.size(); ++i) {
        text.push_back(result.characters[i].character);
        // There are no tags, and each replacement counts as one source position, so the positions
        // match the indices.
        EXPECT_EQ(result.characters[i].sourceIndex, static_cast<int>(i));
    }
    // One replacement per maximal ill-formed subpart, exactly as the engine's decoder counts.
    EXPECT_EQ(text, std::u32string(U"a\uFFFDb\uFFFDc\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"));
    EXPECT_EQ(text, engine::Utf8::Decode(bytes));
}

// The hash is required, and one bad digit rejects the whole colour. Failure is an empty optional,
// so callers can tell it from black.
TEST(RichTextMarkupTest, ColourHelpersRejectBadInput) {
    EXPECT_FALSE(RichTextMarkup::ColorFromHex("FF0000").has_value());
    EXPECT_TRUE(RichTextMarkup::ColorFromHex("#FF00").has_value());  // #RGBA
    EXPECT_FALSE(RichTextMarkup::ColorFromHex("#FF00G0").has_value());
    EXPECT_FALSE(RichTextMarkup::ColorFromHex("#").has_value());
    EXPECT_FALSE(RichTextMarkup::ColorFromName("reddish").has_value());
    EXPECT_FALSE(RichTextMarkup::ColorFromName("").has_value());
    EXPECT_EQ(RichTextMarkup::ColorFromName("TEAL"), std::optional<Color32>(Color32(0, 128, 128, 255)));
}

} // namespace
