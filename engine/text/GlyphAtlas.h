#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/text/Font.h"

namespace engine {

// Where one glyph sits on an atlas page: its texel box as texture
// coordinates (v up, the page's row 0 at the bottom). An empty glyph (a
// blank bitmap) has no box.
struct AtlasGlyph {
    int page = -1;
    float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;
    bool empty() const { return page < 0; }
};

// Text drawn from pages of alpha-8 coverage, filled through Font::Rasterize:
// one entry per (face, code point, pixel size), each rasterised once and kept
// while its page lives. A full page starts a new one; once the pages reach
// the budget the least recently used page is cleared and refilled.
class GlyphAtlas {
public:
    static constexpr int kPageSize = 512;
    static constexpr std::size_t kBudgetBytes = 16u * 1024u * 1024u;
    static constexpr int kMaxPixelSize = 256;

    struct Page {
        std::vector<std::uint8_t> alpha;  // kPageSize squared, rows bottom up
        int version = 0;                  // moves whenever the pixels change
        std::uint64_t lastUse = 0;
        int shelfY = 0, shelfHeight = 0, penX = 0;
    };

    explicit GlyphAtlas(std::size_t budgetBytes = kBudgetBytes);

    // The process's atlas (reset between runs).
    static GlyphAtlas& Shared();

    // Marks a new frame for the least-recently-used order.
    void BeginFrame() { ++_frame; }
    // The glyph at a pixel size (clamped to 1..kMaxPixelSize), rasterised on first use.
    AtlasGlyph Find(const std::shared_ptr<Font>& font, char32_t codePoint, int pixelSize);

    int pageCount() const { return static_cast<int>(_pages.size()); }
    const Page& page(int index) const { return _pages[static_cast<std::size_t>(index)]; }
    // Glyphs rasterised since the atlas started.
    int rasterizeCount() const { return _rasterized; }
    void Clear();

private:
    struct Key {
        const Font* font;
        char32_t codePoint;
        int pixelSize;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Slot {
        AtlasGlyph glyph;
        std::shared_ptr<Font> font;  // keeps the face's address from being reused
    };

    bool Place(int width, int height, int& page, int& x, int& y);
    bool PlaceOn(Page& page, int width, int height, int& x, int& y);
    int RecycleLeastUsed();

    std::unordered_map<Key, Slot, KeyHash> _glyphs;
    std::vector<Page> _pages;
    GlyphBitmap _bitmap;
    std::size_t _maxPages;
    int _fillPage = 0;
    std::uint64_t _frame = 1;
    int _rasterized = 0;
};

} // namespace engine
