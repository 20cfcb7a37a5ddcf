/*
 * Exercises the glyph atlas with the default font: one cached entry per glyph and size, and the
 * reuse of pages once the memory budget is spent. Cache hits are seen from outside through the
 * rasterise count, which must stand still on a repeated lookup. The tests are skipped where the
 * font file is not installed.
 */
#include "engine/text/GlyphAtlas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

using engine::AtlasGlyph;
using engine::Font;
using engine::GlyphAtlas;

class GlyphAtlasTest : public ::testing::Test {
protected:
    std::shared_ptr<Font> font;

    void SetUp() override {
        if (!std::filesystem::exists(Font::DefaultFontPath()))
            GTEST_SKIP() << "font file " << Font::DefaultFontPath() << " is not installed";
        font = Font::Load(Font::DefaultFontPath());
        ASSERT_TRUE(font);
    }
};

TEST_F(GlyphAtlasTest, KeepsOneEntryPerGlyphAndSize) {
    GlyphAtlas atlas;
    const AtlasGlyph h20 = atlas.Find(font, U'H', 20);
    EXPECT_FALSE(h20.empty());
    EXPECT_EQ(atlas.Find(font, U'H', 20).u0, h20.u0);
    atlas.Find(font, U'H', 21);
    atlas.Find(font, U'H', 999);  // clamped to the largest size
    atlas.Find(font, U'H', 256);
    // The three are sizes 20, 21 and 256: 999 is stored as 256, so the lookup after it is a hit.
    EXPECT_EQ(atlas.rasterizeCount(), 3);
    EXPECT_TRUE(atlas.Find(font, U' ', 20).empty()) << "a blank glyph takes no room";

    // The box holds the glyph's coverage, rows bottom up.
    const AtlasGlyph h = atlas.Find(font, U'H', 40);
    const GlyphAtlas::Page& page = atlas.page(h.page);
    int covered = 0;
    for (int y = static_cast<int>(h.v0 * GlyphAtlas::kPageSize); y < static_cast<int>(h.v1 * GlyphAtlas::kPageSize); ++y)
        for (int x = static_cast<int>(h.u0 * GlyphAtlas::kPageSize); x < static_cast<int>(h.u1 * GlyphAtlas::kPageSize);
             ++x)
            covered += page.alpha[static_cast<std::size_t>(y * GlyphAtlas::kPageSize + x)] > 128 ? 1 : 0;
    EXPECT_GT(covered, 100);
}

TEST_F(GlyphAtlasTest, OverTheBudgetTheLeastRecentlyUsedPageIsRefilled) {
    const std::size_t twoPages = 2u * GlyphAtlas::kPageSize * GlyphAtlas::kPageSize;
    GlyphAtlas atlas(twoPages);
    char32_t next = U'A';
    const AtlasGlyph first = atlas.Find(font, next++, 256);
    AtlasGlyph onSecond;
    while ((onSecond = atlas.Find(font, next++, 256)).page != 1) ASSERT_LT(next, U'Z');

    atlas.BeginFrame();
    // Touching the glyph that opened page 1 leaves page 0 as the least recently used.
    atlas.Find(font, next - 1, 256);  // the second page is used in this frame
    // Glyphs are added until one lands on page 0, which shows recycling instead of a third page.
    AtlasGlyph fresh;
    while ((fresh = atlas.Find(font, next++, 256)).page != 0) ASSERT_LT(next, U'z');
    EXPECT_EQ(atlas.pageCount(), 2);

    const int before = atlas.rasterizeCount();
    atlas.Find(font, next - 1, 256);
    EXPECT_EQ(atlas.rasterizeCount(), before) << "the glyph just placed is kept";
    EXPECT_EQ(first.page, 0);
    atlas.Find(font, U'A', 256);
    EXPECT_EQ(atlas.rasterizeCount(), before + 1) << "the recycled page's glyphs are rasterised again";
}

} // namespace
