/*
 * Tests font loading, glyph and line metrics, rasterising, kerning and the shared default faces
 * against the installed default font. The fixture resets the defaults before and after each test,
 * because the font folder and the cached faces outlive a single test, and it captures console
 * output so that tests can count error lines. Many expectations compare results with one another,
 * at double size or against a second copy of the face, rather than with fixed numbers.
 */
#include "engine/text/Font.h"

#include "engine/base/Console.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using engine::Font;
using engine::GlyphBitmap;
using engine::GlyphMetrics;

class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        Font::ResetDefaults();
        if (!std::filesystem::exists(Font::DefaultFontPath())) {
            // Skipping leaves SetUp at once and passes over the test body, but TearDown still
            // runs, which is why it checks _capture for null.
            GTEST_SKIP() << "font file " << Font::DefaultFontPath() << " is not installed";
        }
        _capture = std::make_shared<engine::CaptureSink>();
        engine::Console::AddSink(_capture);
        _font = Font::Load(Font::DefaultFontPath());
        ASSERT_NE(_font, nullptr);
    }

    void TearDown() override {
        if (_capture) {
            engine::Console::RemoveSink(_capture);
        }
        Font::ResetDefaults();
    }

    std::shared_ptr<engine::CaptureSink> _capture;
    std::shared_ptr<Font> _font;
};

TEST_F(FontTest, LoadRefusesMissingAndNonFontFilesWithAnErrorLine) {
    EXPECT_EQ(Font::Load("/nonexistent/folder/NoSuchFont.ttf"), nullptr);
    EXPECT_TRUE(_capture->Contains(engine::LogLevel::Error, "NoSuchFont.ttf"));

    // The process id keeps test runs going on at the same time from sharing a file.
    const std::filesystem::path notAFont =
        std::filesystem::temp_directory_path() / ("font_test_not_a_font_" + std::to_string(::getpid()) + ".ttf");
    {
        // The inner scope closes the stream, so the text is written out before Load opens the
        // file.
        std::ofstream out(notAFont);
        out << "this is plain text, not a font face";
    }
    EXPECT_EQ(Font::Load(notAFont.string()), nullptr);
    EXPECT_EQ(_capture->Count(engine::LogLevel::Error), 2);
    std::filesystem::remove(notAFont);
}

TEST_F(FontTest, FaceNamesComeFromTheFile) {
    EXPECT_EQ(_font->FamilyName(), "DejaVu Sans");
    EXPECT_GT(_font->UnitsPerEm(), 0);
}

TEST_F(FontTest, MetricsBoxMatchesTheRasterisedBitmap) {
    for (const float size : {12.0f, 36.0f, 50.5f}) {
        for (const char32_t c : {U'W', U'g', U'i', U'.', U'\u00e9', U'\u4e2d'}) {
            SCOPED_TRACE(testing::Message() << "size " << size << " char " << static_cast<unsigned>(c));
            const GlyphMetrics metrics = _font->Glyph(c, size);
            GlyphBitmap bitmap;
            ASSERT_TRUE(_font->Rasterize(c, size, bitmap));
            // The box has to be in whole pixels, as the bitmap is; a scaled outline size could
            // differ by fractions.
            EXPECT_EQ(metrics.width, static_cast<float>(bitmap.width));
            EXPECT_EQ(metrics.height, static_cast<float>(bitmap.height));
            EXPECT_EQ(metrics.bearingX, static_cast<float>(bitmap.left));
            EXPECT_EQ(metrics.bearingY, static_cast<float>(bitmap.top));
            // One alpha value per pixel, with no padding at the row ends.
            ASSERT_EQ(bitmap.alpha.size(), static_cast<std::size_t>(bitmap.width * bitmap.height));
        }
    }
    GlyphBitmap w;
    ASSERT_TRUE(_font->Rasterize(U'W', 36.0f, w));
    int covered = 0;
    for (const auto value : w.alpha) {
        covered += value > 128 ? 1 : 0;
    }
    EXPECT_GT(covered, 50);
}

TEST_F(FontTest, AdvancesAndLineMetricsScaleLinearly) {
    const GlyphMetrics small = _font->Glyph(U'H', 20.0f);
    const GlyphMetrics large = _font->Glyph(U'H', 40.0f);
    EXPECT_GT(small.advance, 0.0f);
    // Doubling must hold to a thousandth of a pixel, which rounding advances to whole pixels would
    // generally break.
    EXPECT_NEAR(large.advance, small.advance * 2.0f, 1e-3f);

    const engine::LineMetrics line20 = _font->Line(20.0f);
    const engine::LineMetrics line40 = _font->Line(40.0f);
    EXPECT_GT(line20.ascender, 0.0f);
    EXPECT_LT(line20.descender, 0.0f);
    // The descender is negative, so subtracting it adds the depth below the baseline: 18 and -5
    // would need a line of at least 23.
    EXPECT_GE(line20.lineHeight, line20.ascender - line20.descender - 1e-3f);
    EXPECT_NEAR(line40.ascender, line20.ascender * 2.0f, 1e-3f);
    EXPECT_NEAR(line40.lineHeight, line20.lineHeight * 2.0f, 1e-3f);
}

TEST_F(FontTest, CachedMetricsStayTrueAcrossSizeChanges) {
    // The face holds one current size; lookups at other sizes in between must
    // not leak into the cached or freshly loaded metrics of the first size.
    const std::shared_ptr<Font> fresh = Font::Load(Font::DefaultFontPath());
    ASSERT_NE(fresh, nullptr);
    const GlyphMetrics first = _font->Glyph(U'A', 20.0f);
    GlyphBitmap bitmap;
    // This call and the next move the face to other sizes. After them, A at 20 has been asked for
    // before, while C at 20 is new and needs the size brought back first.
    ASSERT_TRUE(_font->Rasterize(U'B', 64.0f, bitmap));
    (void)_font->Glyph(U'A', 80.0f);
    const GlyphMetrics again = _font->Glyph(U'A', 20.0f);
    const GlyphMetrics uncached = _font->Glyph(U'C', 20.0f);
    // The fresh face has been asked for no other size, so it shows what C should measure.
    const GlyphMetrics reference = fresh->Glyph(U'C', 20.0f);
    EXPECT_EQ(again.advance, first.advance);
    EXPECT_EQ(again.width, first.width);
    EXPECT_EQ(uncached.width, reference.width);
    EXPECT_EQ(uncached.height, reference.height);
    EXPECT_EQ(uncached.advance, reference.advance);
}

TEST_F(FontTest, MissingGlyphFallsBackToNotdef) {
    const char32_t privateUse = 0xE000;
    EXPECT_FALSE(_font->HasGlyph(privateUse));
    const GlyphMetrics metrics = _font->Glyph(privateUse, 36.0f);
    EXPECT_TRUE(metrics.missing);
    // Index 0 is the notdef glyph; it has a width and an advance, so a missing character still
    // takes up room.
    EXPECT_EQ(metrics.glyphIndex, 0u);
    EXPECT_GT(metrics.advance, 0.0f);
    EXPECT_GT(metrics.width, 0.0f);
    EXPECT_FALSE(_font->Glyph(U'A', 36.0f).missing);
}

TEST_F(FontTest, UnusableSizesGiveEmptyMetrics) {
    // NaN and infinity both get past a plain size <= 0 test, so they have to be caught as well.
    for (const float size : {0.0f, -4.0f, std::numeric_limits<float>::quiet_NaN(),
                             std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(size);
        const GlyphMetrics metrics = _font->Glyph(U'A', size);
        EXPECT_EQ(metrics.advance, 0.0f);
        EXPECT_EQ(metrics.width, 0.0f);
        EXPECT_EQ(_font->Line(size).lineHeight, 0.0f);
        EXPECT_EQ(_font->Kerning(U'A', U'V', size), 0.0f);
        GlyphBitmap bitmap;
        EXPECT_FALSE(_font->Rasterize(U'A', size, bitmap));
        EXPECT_TRUE(bitmap.alpha.empty());
    }
}

TEST_F(FontTest, KerningTightensKnownPairs) {
    EXPECT_LT(_font->Kerning(U'A', U'V', 36.0f), 0.0f);
    // Kerning scales with size like the advances do, so twice the size gives twice the tightening.
    EXPECT_NEAR(_font->Kerning(U'A', U'V', 72.0f), _font->Kerning(U'A', U'V', 36.0f) * 2.0f, 1e-3f);
    EXPECT_EQ(_font->Kerning(U'H', U'H', 36.0f), 0.0f);
}

TEST_F(FontTest, DefaultFacesAreSharedAndFollowTheFontFolder) {
    const std::shared_ptr<Font> regular = Font::Default();
    const std::shared_ptr<Font> bold = Font::DefaultBold();
    ASSERT_NE(regular, nullptr);
    ASSERT_NE(bold, nullptr);
    EXPECT_EQ(Font::Default(), regular);
    EXPECT_EQ(bold->StyleName(), "Bold");
    EXPECT_GT(bold->Glyph(U'H', 36.0f).advance, regular->Glyph(U'H', 36.0f).advance);

    // Changing the folder drops the cached faces: the next Default looks in the new place,
    // although regular is still held here.
    Font::SetFontFolder("/nonexistent/fonts");
    EXPECT_EQ(Font::Default(), nullptr);
    // The failed lookup is remembered too, so this second call logs nothing new.
    EXPECT_EQ(Font::Default(), nullptr);
    // A missing default is reported once, not at every use.
    EXPECT_EQ(_capture->CountContaining("/nonexistent/fonts"), 1);

    Font::ResetDefaults();
    EXPECT_EQ(Font::FontFolder(), Font::DefaultFontFolder);
    const std::shared_ptr<Font> reloaded = Font::Default();
    ASSERT_NE(reloaded, nullptr);
    // The old face is still held by regular, so its address cannot be reused and the difference
    // proves a new load.
    EXPECT_NE(reloaded, regular);
}

} // namespace
