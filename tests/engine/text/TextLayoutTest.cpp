/*
 * Checks the step from a marked-up string and settings to a finished layout: characters with
 * positions, lines, links and one mesh per font face in use. Characters tie into the meshes
 * through a material index and a first vertex, and y grows upwards from an origin set by the
 * pivot. Expected positions come mostly from the font's own metrics or from a second layout, not
 * from fixed pixel numbers. Several tests change the shared settings step by step, so the order of
 * those assignments matters. The last test lays out texts into kept buffers and compares them with
 * fresh layouts.
 */
#include "engine/text/TextLayout.h"

#include "engine/text/Font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

namespace {

using engine::CharacterInfo;
using engine::Color32;
using engine::Font;
using engine::TextAlignment;
using engine::TextInfo;
using engine::TextLayout;
using engine::TextLayoutSettings;
using engine::Vector3;

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One test points the static font folder at a missing path, so the defaults are reset
        // before the paths are read here, and again on the way out.
        Font::ResetDefaults();
        if (!std::filesystem::exists(Font::DefaultFontPath()) ||
            !std::filesystem::exists(Font::DefaultBoldFontPath())) {
            GTEST_SKIP() << "font files in " << Font::FontFolder() << " are not installed";
        }
        _settings.width = 400.0f;
        _settings.height = 200.0f;
        _settings.fontSize = 36.0f;
        // The channels all differ, so a swapped channel would show up in the colour checks.
        _settings.color = Color32(10, 20, 30, 255);
    }

    void TearDown() override { Font::ResetDefaults(); }

    // Left and right edges of the drawn glyphs of a line.
    static std::pair<float, float> InkExtent(const TextInfo& info, int line) {
        // Starts inverted so that the first glyph sets both edges. A line without visible glyphs
        // returns left greater than right.
        float left = std::numeric_limits<float>::max();
        // lowest() is needed because min() of a float is the smallest positive value, which would
        // be wrong for lines left of the origin.
        float right = std::numeric_limits<float>::lowest();
        for (const CharacterInfo& c : info.characterInfo) {
            if (c.lineNumber == line && c.isVisible) {
                left = std::min(left, c.bottomLeft.x);
                right = std::max(right, c.topRight.x);
            }
        }
        return {left, right};
    }

    // Compares each component within a few units in the last place, so a tiny rounding difference
    // does not fail.
    static void ExpectSame(const Vector3& actual, const Vector3& expected) {
        EXPECT_FLOAT_EQ(actual.x, expected.x);
        EXPECT_FLOAT_EQ(actual.y, expected.y);
        EXPECT_FLOAT_EQ(actual.z, expected.z);
    }

    TextLayoutSettings _settings;
};

// The character index is the position in the source: a is 0, the opening tag fills 1 to 13, b is
// 14 and c 15, the closing tag fills 16 to 22, and d is 23.
TEST_F(TextLayoutTest, LinkMarkupGivesCharactersAndLinkRecord) {
    const TextInfo info = TextLayout::Layout("a<link=\"wave\">bc</link>d", _settings);
    ASSERT_EQ(info.characterCount, 4);
    ASSERT_EQ(info.characterInfo.size(), 4u);
    EXPECT_EQ(info.characterInfo[1].character, U'b');
    EXPECT_EQ(info.characterInfo[1].index, 14);
    EXPECT_EQ(info.characterInfo[3].index, 23);
    ASSERT_EQ(info.linkCount, 1);
    EXPECT_EQ(info.linkInfo[0].linkId, "wave");
    EXPECT_EQ(info.linkInfo[0].linkTextfirstCharacterIndex, 1);
    EXPECT_EQ(info.linkInfo[0].linkTextLength, 2);
}

// Each drawn glyph owns four vertices, in the order bottom left, top left, top right, bottom
// right, and six triangle indices. The space has a character entry but no quad, so b starts at
// vertex 4 and the totals are 8 and 12.
TEST_F(TextLayoutTest, MeshHoldsFourVerticesPerGlyphInCornerOrder) {
    const TextInfo info = TextLayout::Layout("a b", _settings);
    ASSERT_EQ(info.materialCount, 1);
    const engine::MeshInfo& mesh = info.meshInfo[0];
    EXPECT_EQ(mesh.vertexCount, 8);  // the space owns no quad
    ASSERT_EQ(mesh.vertices.size(), 8u);
    ASSERT_EQ(mesh.colors32.size(), 8u);
    ASSERT_EQ(mesh.uvs0.size(), 8u);
    ASSERT_EQ(mesh.triangles.size(), 12u);
    EXPECT_FALSE(info.characterInfo[1].isVisible);
    EXPECT_EQ(info.characterInfo[2].vertexIndex, 4);
    for (const int i : {0, 2}) {
        const CharacterInfo& c = info.characterInfo[static_cast<std::size_t>(i)];
        ASSERT_TRUE(c.isVisible);
        const auto v = static_cast<std::size_t>(c.vertexIndex);
        ExpectSame(mesh.vertices[v], c.bottomLeft);
        ExpectSame(mesh.vertices[v + 1], c.topLeft);
        ExpectSame(mesh.vertices[v + 2], c.topRight);
        ExpectSame(mesh.vertices[v + 3], c.bottomRight);
        EXPECT_LT(c.bottomLeft.y, c.topLeft.y);
        EXPECT_LT(c.topLeft.x, c.topRight.x);
    }
    // The space still has a place on the line between its neighbours.
    EXPECT_FLOAT_EQ(info.characterInfo[1].origin, info.characterInfo[0].xAdvance);
    EXPECT_GT(info.characterInfo[1].xAdvance, info.characterInfo[1].origin);
}

TEST_F(TextLayoutTest, KerningAppliesWithinOneFaceAndSize) {
    const float kern = Font::Default()->Kerning(U'A', U'V', 36.0f);
    // If the font did not kern this pair, the check below would hold even with kerning ignored.
    ASSERT_LT(kern, 0.0f);
    // The kerning moves the second glyph's origin and is not part of the first glyph's advance.
    const TextInfo info = TextLayout::Layout("AV<size=50%>V", _settings);
    EXPECT_NEAR(info.characterInfo[1].origin, info.characterInfo[0].xAdvance + kern, 1e-3f);
    // A change of size between two characters ends the pair.
    EXPECT_FLOAT_EQ(info.characterInfo[2].origin, info.characterInfo[1].xAdvance);
}

// One layout unit equals one bitmap pixel, so the glyph is not resampled. Scale is relative to the
// size in the settings, so it stays 1 at each of the three sizes.
TEST_F(TextLayoutTest, QuadMatchesTheGlyphBitmapAtItsSize) {
    const auto font = Font::Default();
    ASSERT_NE(font, nullptr);
    for (const float size : {24.0f, 36.0f, 61.0f}) {
        SCOPED_TRACE(size);
        _settings.fontSize = size;
        const TextInfo info = TextLayout::Layout("W", _settings);
        const CharacterInfo& w = info.characterInfo[0];
        engine::GlyphBitmap bitmap;
        ASSERT_TRUE(font->Rasterize(U'W', size, bitmap));
        EXPECT_FLOAT_EQ(w.topRight.x - w.topLeft.x, static_cast<float>(bitmap.width));
        EXPECT_FLOAT_EQ(w.bottomRight.x - w.bottomLeft.x, static_cast<float>(bitmap.width));
        EXPECT_FLOAT_EQ(w.topLeft.y - w.bottomLeft.y, static_cast<float>(bitmap.height));
        EXPECT_FLOAT_EQ(w.pointSize, size);
        EXPECT_FLOAT_EQ(w.scale, 1.0f);
    }
}

// Hidden characters keep their vertices, and so the mesh keeps its size of 4 x 4 = 16, but all
// four corners collapse onto the bottom left one and the quad has no area. The character record
// still holds the full box.
TEST_F(TextLayoutTest, MaxVisibleCharactersHidesTheRestButKeepsTheirPlaces) {
    _settings.maxVisibleCharacters = 2;
    const TextInfo info = TextLayout::Layout("a<link=\"wave\">bc</link>d", _settings);
    ASSERT_EQ(info.characterCount, 4);
    EXPECT_TRUE(info.characterInfo[0].isVisible);
    EXPECT_TRUE(info.characterInfo[1].isVisible);
    EXPECT_FALSE(info.characterInfo[2].isVisible);
    EXPECT_FALSE(info.characterInfo[3].isVisible);

    const engine::MeshInfo& mesh = info.meshInfo[0];
    EXPECT_EQ(mesh.vertexCount, 16);
    for (const int i : {2, 3}) {
        const CharacterInfo& c = info.characterInfo[static_cast<std::size_t>(i)];
        EXPECT_GT(c.topRight.x, c.bottomLeft.x);  // laid out in full
        const auto v = static_cast<std::size_t>(c.vertexIndex);
        for (std::size_t corner = 0; corner < 4; ++corner) {
            ExpectSame(mesh.vertices[v + corner], c.bottomLeft);
        }
    }
    // Same places as with no limit.
    _settings.maxVisibleCharacters = std::numeric_limits<int>::max();
    const TextInfo full = TextLayout::Layout("a<link=\"wave\">bc</link>d", _settings);
    ExpectSame(info.characterInfo[3].topRight, full.characterInfo[3].topRight);

    // A negative limit hides everything, just as zero would.
    _settings.maxVisibleCharacters = -5;
    const TextInfo none = TextLayout::Layout("ab", _settings);
    EXPECT_FALSE(none.characterInfo[0].isVisible);
}

// The space that causes the break stays on the first line as its last character, so the second
// line starts directly with the word.
TEST_F(TextLayoutTest, WordWrapBreaksAtTheSpaceBeforeTheWordThatPassesTheWidth) {
    const float fullWidth = TextLayout::PreferredWidth("hello world", _settings);
    const float helloWidth = TextLayout::PreferredWidth("hello", _settings);
    // Halfway between the two measured widths, "hello" fits but the whole text does not, whatever
    // the font's metrics are.
    _settings.width = (fullWidth + helloWidth) * 0.5f;

    const TextInfo wrapped = TextLayout::Layout("hello world", _settings);
    ASSERT_EQ(wrapped.lineCount, 2);
    EXPECT_EQ(wrapped.lineInfo[0].firstCharacterIndex, 0);
    EXPECT_EQ(wrapped.lineInfo[0].lastCharacterIndex, 5);  // the space ends the first line
    EXPECT_EQ(wrapped.lineInfo[1].firstCharacterIndex, 6);
    EXPECT_EQ(wrapped.characterInfo[6].character, U'w');
    EXPECT_EQ(wrapped.characterInfo[6].lineNumber, 1);
    EXPECT_NEAR(wrapped.lineInfo[0].width, helloWidth, 1e-3f);  // trailing space not counted
    // y points up, so a lower line has the smaller baseline.
    EXPECT_LT(wrapped.lineInfo[1].baseline, wrapped.lineInfo[0].baseline);
    EXPECT_FLOAT_EQ(wrapped.characterInfo[6].origin, wrapped.characterInfo[0].origin);

    _settings.wordWrapping = false;
    EXPECT_EQ(TextLayout::Layout("hello world", _settings).lineCount, 1);

    // A word wider than the rectangle is broken between its characters.
    _settings.wordWrapping = true;
    // At 0.6 of the word's width there is no space to break at, so the word itself must be split.
    // The loop below checks that no line comes out empty.
    _settings.width = helloWidth * 0.6f;
    const TextInfo broken = TextLayout::Layout("hello", _settings);
    EXPECT_GE(broken.lineCount, 2);
    EXPECT_EQ(broken.characterCount, 5);
    for (const engine::LineInfo& line : broken.lineInfo) {
        EXPECT_GE(line.characterCount, 1);
    }
}

TEST_F(TextLayoutTest, LineBreaksStartNewLines) {
    const TextInfo info = TextLayout::Layout("a\n\nb<br>c\n", _settings);
    ASSERT_EQ(info.characterCount, 7);
    ASSERT_EQ(info.lineCount, 5);  // the final break opens an empty line
    EXPECT_EQ(info.characterInfo[5].lineNumber, 3);
    EXPECT_EQ(info.lineInfo[4].characterCount, 0);
    EXPECT_FALSE(info.characterInfo[1].isVisible);
    const float pitch = info.lineInfo[0].baseline - info.lineInfo[1].baseline;
    EXPECT_NEAR(pitch, Font::Default()->Line(36.0f).lineHeight, 1e-3f);
    // The empty last line is spaced like the others, although it has no characters to take metrics
    // from.
    EXPECT_NEAR(info.lineInfo[3].baseline - info.lineInfo[4].baseline, pitch, 1e-3f);
}

// The colour has to reach both the character record and all four of its mesh corners; the
// characters around the tag keep the label's colour.
TEST_F(TextLayoutTest, ColourTagColoursExactlyItsCharacters) {
    const TextInfo info = TextLayout::Layout("ab<color=#FF0000>cd</color>ef", _settings);
    ASSERT_EQ(info.characterCount, 6);
    const Color32 red(255, 0, 0, 255);
    const engine::MeshInfo& mesh = info.meshInfo[0];
    for (int i = 0; i < 6; ++i) {
        const CharacterInfo& c = info.characterInfo[static_cast<std::size_t>(i)];
        const Color32 expected = (i == 2 || i == 3) ? red : _settings.color;
        EXPECT_EQ(c.color, expected) << "character " << i;
        for (int corner = 0; corner < 4; ++corner) {
            EXPECT_EQ(mesh.colors32[static_cast<std::size_t>(c.vertexIndex + corner)], expected)
                << "character " << i << " corner " << corner;
        }
    }
}

// The label's alpha multiplies any alpha from a tag: 0x80 is 128, and 128 x 128 / 255 is about 64.
// An alpha tag of FF is a factor of one, so c keeps the label's 128.
TEST_F(TextLayoutTest, LabelAlphaScalesTagColoursAndAlphaTags) {
    _settings.color = Color32(10, 20, 30, 128);
    const TextInfo info = TextLayout::Layout("a<color=#FF000080>b</color><alpha=#FF>c", _settings);
    EXPECT_EQ(info.characterInfo[0].color, Color32(10, 20, 30, 128));
    EXPECT_EQ(info.characterInfo[1].color, Color32(255, 0, 0, 64));
    EXPECT_EQ(info.characterInfo[2].color, Color32(10, 20, 30, 128));
}

// HIH is symmetric, so equal margins on the ink mean a centred line. The tolerance of one unit
// leaves room for side bearings and pixel rounding.
TEST_F(TextLayoutTest, CentreAlignmentCentresTheLine) {
    _settings.alignment = TextAlignment::MiddleCenter;
    const TextInfo info = TextLayout::Layout("HIH", _settings);
    const auto [left, right] = InkExtent(info, 0);
    // With the pivot left at its default the rectangle is centred on the origin, so its edges lie
    // at plus and minus half the width.
    const float leftMargin = left - (-_settings.width * 0.5f);
    const float rightMargin = _settings.width * 0.5f - right;
    // A wide margin rules out a line that merely fills the rectangle.
    EXPECT_GT(leftMargin, 50.0f);
    EXPECT_NEAR(leftMargin, rightMargin, 1.0f);
    // The line box sits in the vertical middle.
    const engine::LineInfo& line = info.lineInfo[0];
    EXPECT_NEAR(_settings.height * 0.5f - line.ascender, line.descender + _settings.height * 0.5f, 1e-3f);
}

TEST_F(TextLayoutTest, AlignmentAndPivotPlaceTheLineInTheRectangle) {
    // With this pivot the rectangle spans 0 to width in x and 0 down to -height in y, so the edges
    // checked below are 0, width and -height.
    _settings.pivot = engine::Vector2(0.0f, 1.0f);  // origin at the top-left corner
    _settings.alignment = TextAlignment::UpperLeft;
    const TextInfo upperLeft = TextLayout::Layout("Hi", _settings);
    EXPECT_FLOAT_EQ(upperLeft.characterInfo[0].origin, 0.0f);
    EXPECT_FLOAT_EQ(upperLeft.lineInfo[0].ascender, 0.0f);

    _settings.alignment = TextAlignment::LowerRight;
    const TextInfo lowerRight = TextLayout::Layout("Hi ", _settings);
    // Trailing spaces hang past the right edge; the last glyph's advance ends on it.
    EXPECT_NEAR(lowerRight.characterInfo[1].xAdvance, _settings.width, 1e-3f);
    EXPECT_NEAR(lowerRight.lineInfo[0].descender, -_settings.height, 1e-3f);
}

TEST_F(TextLayoutTest, TruncateHidesLinesBelowTheRectangle) {
    const float lineHeight = Font::Default()->Line(36.0f).lineHeight;
    // Room for two whole lines and half of a third.
    _settings.height = lineHeight * 2.5f;
    _settings.overflow = engine::TextOverflow::Truncate;
    // The indices are a at 0, b at 2 and c at 4, with the breaks between them.
    const TextInfo info = TextLayout::Layout("a\nb\nc", _settings);
    ASSERT_EQ(info.lineCount, 3);
    EXPECT_TRUE(info.characterInfo[0].isVisible);
    EXPECT_TRUE(info.characterInfo[2].isVisible);
    EXPECT_FALSE(info.characterInfo[4].isVisible);
    // The cut line keeps its vertices, three glyphs of four each, and the line count stays 3, so
    // truncation only hides.
    EXPECT_EQ(info.meshInfo[0].vertexCount, 12);

    _settings.overflow = engine::TextOverflow::Overflow;
    EXPECT_TRUE(TextLayout::Layout("a\nb\nc", _settings).characterInfo[4].isVisible);
}

// Vertex numbering is separate for each mesh: b and c start at 0 and 4 in the bold mesh, while d
// follows a at 4 in the regular one. A vertex index means nothing without the material index
// beside it.
TEST_F(TextLayoutTest, BoldUsesTheBoldFaceAsSecondMaterial) {
    const TextInfo info = TextLayout::Layout("a<b>bc</b>d", _settings);
    ASSERT_EQ(info.materialCount, 2);
    ASSERT_EQ(info.meshInfo.size(), 2u);
    EXPECT_EQ(info.meshInfo[1].font, Font::DefaultBold());
    EXPECT_EQ(info.meshInfo[0].vertexCount, 8);
    EXPECT_EQ(info.meshInfo[1].vertexCount, 8);
    EXPECT_EQ(info.characterInfo[1].materialReferenceIndex, 1);
    EXPECT_EQ(info.characterInfo[1].vertexIndex, 0);
    EXPECT_EQ(info.characterInfo[2].vertexIndex, 4);
    EXPECT_EQ(info.characterInfo[3].materialReferenceIndex, 0);
    EXPECT_EQ(info.characterInfo[3].vertexIndex, 4);

    // The bold mesh exists only when some character needs it.
    EXPECT_EQ(TextLayout::Layout("plain", _settings).materialCount, 1);
}

// 200% of the 36 in the settings is 72, a scale of 2, and the advance doubles with it. Italic
// slants the quad by moving its top corners to the right, while an upright glyph's left edge stays
// vertical.
TEST_F(TextLayoutTest, SizeAndItalicTagsShapeTheirCharacters) {
    const TextInfo info = TextLayout::Layout("<size=200%>a</size>a<i>I</i>I", _settings);
    EXPECT_FLOAT_EQ(info.characterInfo[0].pointSize, 72.0f);
    EXPECT_FLOAT_EQ(info.characterInfo[0].scale, 2.0f);
    EXPECT_FLOAT_EQ(info.characterInfo[1].scale, 1.0f);
    EXPECT_NEAR(info.characterInfo[0].xAdvance - info.characterInfo[0].origin,
                2.0f * (info.characterInfo[1].xAdvance - info.characterInfo[1].origin), 1e-3f);
    // Every character of a line shares its baseline.
    EXPECT_FLOAT_EQ(info.characterInfo[0].baseLine, info.characterInfo[1].baseLine);
    const CharacterInfo& italic = info.characterInfo[2];
    const CharacterInfo& upright = info.characterInfo[3];
    EXPECT_GT(italic.topLeft.x - italic.bottomLeft.x, 1.0f);
    EXPECT_FLOAT_EQ(upright.topLeft.x, upright.bottomLeft.x);
}

TEST_F(TextLayoutTest, RichTextOffLaysOutTheTagsAsText) {
    _settings.richText = false;
    const TextInfo info = TextLayout::Layout("<b>x</b>", _settings);
    // Three characters for <b>, the x and four for </b>. Nothing turns bold, so a single material
    // is left.
    EXPECT_EQ(info.characterCount, 8);
    EXPECT_EQ(info.materialCount, 1);
}

// The width is that of the widest line, and an empty pair of tags adds nothing to it. A single
// line is as high as ascender minus descender, the descender being negative, and each further line
// adds the line height times the spacing factor plus the offset.
TEST_F(TextLayoutTest, MeasuresPreferredSize) {
    EXPECT_EQ(TextLayout::PreferredWidth("", _settings), 0.0f);
    EXPECT_EQ(TextLayout::PreferredHeight("", _settings), 0.0f);

    const TextInfo oneLine = TextLayout::Layout("Hello", _settings);
    EXPECT_FLOAT_EQ(TextLayout::PreferredWidth("Hello", _settings), oneLine.lineInfo[0].width);
    EXPECT_FLOAT_EQ(TextLayout::PreferredWidth("Hello<b></b>\nHi", _settings), oneLine.lineInfo[0].width);

    const engine::LineMetrics line = Font::Default()->Line(36.0f);
    EXPECT_NEAR(TextLayout::PreferredHeight("Hello", _settings), line.ascender - line.descender, 1e-3f);
    EXPECT_NEAR(TextLayout::PreferredHeight("a\nb", _settings),
                line.ascender - line.descender + line.lineHeight, 1e-3f);
    _settings.lineSpacing = 2.0f;
    _settings.lineSpacingOffset = 5.0f;
    EXPECT_NEAR(TextLayout::PreferredHeight("a\nb", _settings),
                line.ascender - line.descender + line.lineHeight * 2.0f + 5.0f, 1e-3f);
}

TEST_F(TextLayoutTest, BestFitPicksTheLargestSizeThatFits) {
    const std::string text = "the quick brown fox jumps over the lazy dog";
    _settings.width = 300.0f;
    _settings.height = 120.0f;
    _settings.bestFit = true;
    _settings.bestFitMinSize = 8.0f;
    _settings.bestFitMaxSize = 100.0f;
    const TextInfo fitted = TextLayout::Layout(text, _settings);
    // Strictly between the limits, so the fit decided the size and not the clamping.
    ASSERT_GT(fitted.fontSize, 8.0f);
    ASSERT_LT(fitted.fontSize, 100.0f);
    EXPECT_EQ(fitted.fontSize, std::floor(fitted.fontSize));
    // The last line's descender must not pass the bottom edge, which lies at minus half the
    // height.
    EXPECT_GE(fitted.lineInfo.back().descender, -_settings.height * 0.5f - 1e-3f);

    // One pixel larger no longer fits.
    _settings.bestFit = false;
    // The rectangle is unchanged and only the size grows by one. That it now overflows shows that
    // the search did not stop too early.
    _settings.fontSize = fitted.fontSize + 1.0f;
    EXPECT_GT(TextLayout::PreferredHeight(text, _settings), _settings.height);

    // When nothing fits the minimum is used.
    _settings.bestFit = true;
    _settings.height = 1.0f;
    EXPECT_FLOAT_EQ(TextLayout::Layout(text, _settings).fontSize, 8.0f);
}

// An empty text has no lines at all, yet it still gives one material with an empty mesh, so a
// reader may use the first mesh without checking the text.
TEST_F(TextLayoutTest, EmptyTextHasNoCharactersAndAnEmptyMesh) {
    const TextInfo info = TextLayout::Layout("", _settings);
    EXPECT_EQ(info.characterCount, 0);
    EXPECT_EQ(info.lineCount, 0);
    EXPECT_EQ(info.linkCount, 0);
    ASSERT_EQ(info.materialCount, 1);
    EXPECT_EQ(info.meshInfo[0].vertexCount, 0);
}

// With no face available there are no materials, and so no first mesh to read. The characters are
// still listed, which keeps the count usable.
TEST_F(TextLayoutTest, WithoutAnyFontCharactersAreListedButNotDrawn) {
    Font::SetFontFolder("/nonexistent/fonts");
    const TextInfo info = TextLayout::Layout("ab", _settings);
    EXPECT_EQ(info.characterCount, 2);
    EXPECT_EQ(info.materialCount, 0);
    EXPECT_FALSE(info.characterInfo[0].isVisible);
}

// A layout into kept buffers must leave nothing of the text before it: each
// text, laid out after the one above it, matches a layout from scratch.
void ExpectSameLayout(const TextInfo& reused, const TextInfo& fresh) {
    // Sizes are asserted first because the loops below index both results by the length of the
    // fresh one. A failed ASSERT leaves only this function, and the caller goes on with its next
    // case.
    ASSERT_EQ(reused.characterCount, fresh.characterCount);
    ASSERT_EQ(reused.characterInfo.size(), fresh.characterInfo.size());
    ASSERT_EQ(reused.lineCount, fresh.lineCount);
    ASSERT_EQ(reused.lineInfo.size(), fresh.lineInfo.size());
    ASSERT_EQ(reused.linkCount, fresh.linkCount);
    ASSERT_EQ(reused.linkInfo.size(), fresh.linkInfo.size());
    ASSERT_EQ(reused.materialCount, fresh.materialCount);
    ASSERT_EQ(reused.meshInfo.size(), fresh.meshInfo.size());
    EXPECT_FLOAT_EQ(reused.fontSize, fresh.fontSize);
    for (std::size_t i = 0; i < fresh.characterInfo.size(); ++i) {
        const CharacterInfo& a = reused.characterInfo[i];
        const CharacterInfo& b = fresh.characterInfo[i];
        EXPECT_EQ(a.character, b.character) << i;
        EXPECT_EQ(a.isVisible, b.isVisible) << i;
        EXPECT_EQ(a.vertexIndex, b.vertexIndex) << i;
        EXPECT_EQ(a.materialReferenceIndex, b.materialReferenceIndex) << i;
        EXPECT_EQ(a.lineNumber, b.lineNumber) << i;
        // Compared exactly rather than within a tolerance: the same text and settings should take
        // the same arithmetic path whether or not the buffers are new.
        EXPECT_EQ(a.topRight, b.topRight) << i;
        EXPECT_EQ(a.bottomLeft, b.bottomLeft) << i;
        EXPECT_EQ(a.color, b.color) << i;
        EXPECT_EQ(a.linkIndex, b.linkIndex) << i;
        EXPECT_EQ(a.bold, b.bold) << i;
        EXPECT_EQ(a.italic, b.italic) << i;
    }
    for (std::size_t n = 0; n < fresh.lineInfo.size(); ++n) {
        EXPECT_EQ(reused.lineInfo[n].firstCharacterIndex, fresh.lineInfo[n].firstCharacterIndex) << n;
        EXPECT_EQ(reused.lineInfo[n].lastCharacterIndex, fresh.lineInfo[n].lastCharacterIndex) << n;
        EXPECT_EQ(reused.lineInfo[n].visibleCharacterCount, fresh.lineInfo[n].visibleCharacterCount) << n;
        EXPECT_FLOAT_EQ(reused.lineInfo[n].baseline, fresh.lineInfo[n].baseline) << n;
        EXPECT_FLOAT_EQ(reused.lineInfo[n].width, fresh.lineInfo[n].width) << n;
    }
    for (std::size_t n = 0; n < fresh.linkInfo.size(); ++n) {
        EXPECT_EQ(reused.linkInfo[n].linkId, fresh.linkInfo[n].linkId) << n;
        EXPECT_EQ(reused.linkInfo[n].linkTextLength, fresh.linkInfo[n].linkTextLength) << n;
    }
    for (std::size_t m = 0; m < fresh.meshInfo.size(); ++m) {
        const engine::MeshInfo& a = reused.meshInfo[m];
        const engine::MeshInfo& b = fresh.meshInfo[m];
        EXPECT_EQ(a.font, b.font) << m;
        EXPECT_EQ(a.vertexCount, b.vertexCount) << m;
        // Whole vectors are compared, so vertices left over from a longer text would fail on size.
        EXPECT_EQ(a.vertices, b.vertices) << m;
        EXPECT_EQ(a.colors32, b.colors32) << m;
        EXPECT_EQ(a.uvs0, b.uvs0) << m;
        EXPECT_EQ(a.triangles, b.triangles) << m;
    }
}

TEST_F(TextLayoutTest, KeptBuffersGiveTheSameLayoutAsAFreshOne) {
    struct Case {
        const char* text;
        bool bestFit;
        // 1000 is beyond the length of each text here and so hides nothing; the one case with 3
        // also leaves collapsed quads in the buffers.
        int maxVisible;
    };
    // Longer to shorter, bold to regular, links to none, many lines to one, best fit on and off.
    const Case cases[] = {
        {"<b>bold</b> and <link=\"a\">a link</link> over\nseveral lines of <color=#FF0000>red</color>", false, 1000},
        {"short", false, 1000},
        {"<size=150%><i>big italic</i></size> <link=far-longer-link-identifier>x</link>", false, 3},
        {"a word list long enough to wrap at the width of the rectangle more than once", true, 1000},
        {"", false, 1000},
        {"<b>only bold</b>", false, 1000},
        {"plain again", false, 1000},
    };
    // These two live outside the loop on purpose. Declared inside it, they would start empty for
    // each case and the test would prove nothing.
    engine::TextLayoutScratch scratch;
    TextInfo reused;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Copied per case so that best fit and the visible limit do not leak into the next one.
        TextLayoutSettings settings = _settings;
        settings.bestFit = c.bestFit;
        settings.maxVisibleCharacters = c.maxVisible;
        TextLayout::Layout(c.text, settings, scratch, reused);
        ExpectSameLayout(reused, TextLayout::Layout(c.text, settings));
        // Measures with the scratch that the layout has just used, so leftovers would show here,
        // and whatever this call leaves behind is met by the next case's layout.
        const engine::TextMeasure measured = TextLayout::Measure(c.text, settings, scratch);
        const engine::TextMeasure fresh = TextLayout::Measure(c.text, settings);
        EXPECT_FLOAT_EQ(measured.preferredWidth, fresh.preferredWidth);
        EXPECT_FLOAT_EQ(measured.preferredHeight, fresh.preferredHeight);
    }
}

} // namespace
