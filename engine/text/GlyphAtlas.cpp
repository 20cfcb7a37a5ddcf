/*
 * Packs rasterised glyph bitmaps into fixed-size alpha pages and hands back their texture
 * coordinates. A lookup first tries the glyph map; on a miss it rasterises into the shared scratch
 * bitmap, reserves a box through Place, copies the texels and caches the result. Pages fill in
 * horizontal shelves, one page at a time. The frame counter stamps each page a lookup touches, and
 * that stamp decides which page is recycled once the page limit is reached.
 */
#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <functional>

#include "engine/base/RuntimeReset.h"

namespace engine {

namespace {

constexpr int kPadding = 1;  // empty texels around each glyph so bilinear sampling never bleeds
constexpr std::size_t kPageBytes = static_cast<std::size_t>(GlyphAtlas::kPageSize) * GlyphAtlas::kPageSize;

const RuntimeResetRegistrar kReset{[] { GlyphAtlas::Shared().Clear(); }};

} // namespace

// The default 16 MiB budget over 512 * 512 = 262144 bytes gives 64 pages. At least one page is
// allowed even for a tiny budget, so recycling has a page to pick.
GlyphAtlas::GlyphAtlas(std::size_t budgetBytes) : _maxPages(std::max<std::size_t>(1, budgetBytes / kPageBytes)) {}

GlyphAtlas& GlyphAtlas::Shared() {
    static GlyphAtlas atlas;
    return atlas;
}

std::size_t GlyphAtlas::KeyHash::operator()(const Key& k) const {
    const std::size_t a = std::hash<const void*>()(k.font);
    return a ^ (static_cast<std::size_t>(k.codePoint) * 0x9E3779B97F4A7C15ull) ^
           (static_cast<std::size_t>(k.pixelSize) << 40);
}

void GlyphAtlas::Clear() {
    _glyphs.clear();
    _pages.clear();
    _fillPage = 0;
    _frame = 1;
    _rasterized = 0;
}

AtlasGlyph GlyphAtlas::Find(const std::shared_ptr<Font>& font, char32_t codePoint, int pixelSize) {
    if (!font) return {};
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    const Key key{font.get(), codePoint, pixelSize};
    if (auto found = _glyphs.find(key); found != _glyphs.end()) {
        // An empty glyph has page -1, which must not be used as an index.
        if (!found->second.glyph.empty()) _pages[static_cast<std::size_t>(found->second.glyph.page)].lastUse = _frame;
        return found->second.glyph;
    }
    Slot slot;
    slot.font = font;
    ++_rasterized;
    if (font->Rasterize(codePoint, static_cast<float>(pixelSize), _bitmap) && _bitmap.width > 0 && _bitmap.height > 0) {
        int pageIndex = 0, x = 0, y = 0;
        if (Place(_bitmap.width + kPadding, _bitmap.height + kPadding, pageIndex, x, y)) {
            Page& page = _pages[static_cast<std::size_t>(pageIndex)];
            // Bitmap rows run top down; the page keeps rows bottom up like every texture.
            for (int row = 0; row < _bitmap.height; ++row) {
                const std::uint8_t* from = _bitmap.alpha.data() + static_cast<std::size_t>(row) * _bitmap.width;
                // With y = 10 and a height of 3, row 0 lands on page row 12 and row 2 on page row
                // 10.
                std::uint8_t* to = page.alpha.data() +
                                   static_cast<std::size_t>(y + _bitmap.height - 1 - row) * kPageSize + x;
                std::copy(from, from + _bitmap.width, to);
            }
            ++page.version;
            page.lastUse = _frame;
            constexpr float size = static_cast<float>(kPageSize);
            slot.glyph = AtlasGlyph{pageIndex, x / size, y / size, (x + _bitmap.width) / size,
                                    (y + _bitmap.height) / size};
        }
    }
    // Blank, failed and unplaceable glyphs are cached too, so they are not rasterised on each
    // lookup. Inserting after Place keeps the new entry out of the erase pass in RecycleLeastUsed.
    _glyphs.emplace(key, slot);
    return slot.glyph;
}

bool GlyphAtlas::PlaceOn(Page& page, int width, int height, int& x, int& y) {
    // At penX 500 a width of 20 would reach 520, past 512, so a new shelf opens above the tallest
    // box of the current one.
    if (page.penX + width > kPageSize) {
        page.shelfY += page.shelfHeight;
        page.shelfHeight = 0;
        page.penX = 0;
    }
    if (page.shelfY + height > kPageSize) return false;
    x = page.penX;
    y = page.shelfY;
    page.penX += width;
    page.shelfHeight = std::max(page.shelfHeight, height);
    return true;
}

bool GlyphAtlas::Place(int width, int height, int& pageIndex, int& x, int& y) {
    // Rejected before a page is added or recycled, since even a blank page could not hold the box.
    if (width > kPageSize || height > kPageSize) return false;
    if (!_pages.empty() && PlaceOn(_pages[static_cast<std::size_t>(_fillPage)], width, height, x, y)) {
        pageIndex = _fillPage;
        return true;
    }
    if (_pages.size() < _maxPages) {
        _pages.emplace_back().alpha.assign(kPageBytes, 0);
        _fillPage = static_cast<int>(_pages.size()) - 1;
    } else {
        // Over the budget: the least recently used page is cleared and filled again.
        _fillPage = RecycleLeastUsed();
    }
    pageIndex = _fillPage;
    return PlaceOn(_pages[static_cast<std::size_t>(_fillPage)], width, height, x, y);
}

int GlyphAtlas::RecycleLeastUsed() {
    int oldest = 0;
    for (int i = 1; i < static_cast<int>(_pages.size()); ++i)
        if (_pages[static_cast<std::size_t>(i)].lastUse < _pages[static_cast<std::size_t>(oldest)].lastUse) oldest = i;
    // Entries on the recycled page must go, as their coordinates would point at other glyphs'
    // texels. Empty glyphs, on page -1, stay.
    for (auto it = _glyphs.begin(); it != _glyphs.end();) {
        if (it->second.glyph.page == oldest)
            it = _glyphs.erase(it);
        else
            ++it;
    }
    Page& page = _pages[static_cast<std::size_t>(oldest)];
    std::fill(page.alpha.begin(), page.alpha.end(), 0);
    page.shelfY = page.shelfHeight = page.penX = 0;
    ++page.version;
    return oldest;
}

} // namespace engine
