/*
 * Finds a page by trying widths. Pack sorts the item indices once, lays that order out with
 * PackShelves at widths from 64 to 4096, rounds the height used up to a power of two and keeps the
 * best page. Placements are stored under the item's original index, so the sorting doesn't show in
 * the result.
 */
#include "tools/artgen/Packer.h"

#include <algorithm>
#include <numeric>

namespace artgen {

namespace {

constexpr int kLargestPage = 4096;

int NextPowerOfTwo(int value) {
    int power = 1;
    while (power < value) power *= 2;
    return power;
}

// Shelves across a page of the given width; the height used, or -1 when an
// item is wider than the page.
int PackShelves(const std::vector<PackItem>& items, const std::vector<size_t>& order, int padding, int pageWidth,
                std::vector<Placement>& placements) {
    placements.assign(items.size(), Placement{});
    int x = padding, shelfTop = padding, shelfHeight = 0;
    for (const size_t index : order) {
        const PackItem& item = items[index];
        // An item that passes this fits at the start of a shelf, so the wrap below can't happen on
        // an empty shelf.
        if (item.width + 2 * padding > pageWidth) return -1;
        // With padding 2 on a 64 wide page, a 30 x 20 item lands at (2, 2); a 30 x 10 one would
        // need 34 + 30 + 2 = 66, so it starts a shelf at y 24.
        if (x + item.width + padding > pageWidth) {
            shelfTop += shelfHeight + padding;
            x = padding;
            shelfHeight = 0;
        }
        placements[index] = Placement{x, shelfTop};
        x += item.width + padding;
        shelfHeight = std::max(shelfHeight, item.height);
    }
    return shelfTop + shelfHeight + padding;
}

} // namespace

bool Pack(const std::vector<PackItem>& items, int padding, Packing& packing) {
    std::vector<size_t> order(items.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::sort(order.begin(), order.end(), [&items](size_t a, size_t b) {
        if (items[a].height != items[b].height) return items[a].height > items[b].height;
        if (items[a].width != items[b].width) return items[a].width > items[b].width;
        return items[a].name < items[b].name;
    });
    bool found = false;
    for (int width = 64; width <= kLargestPage; width *= 2) {
        std::vector<Placement> placements;
        const int used = PackShelves(items, order, padding, width, placements);
        if (used < 0) continue;
        const int height = NextPowerOfTwo(std::max(used, 1));
        if (height > kLargestPage) continue;
        const long long area = static_cast<long long>(width) * height;
        const long long bestArea = static_cast<long long>(packing.pageWidth) * packing.pageHeight;
        // At equal area 128 x 128 replaces 64 x 256; 128 x 64 doesn't replace 64 x 128, found
        // first.
        if (!found || area < bestArea ||
            (area == bestArea && std::max(width, height) < std::max(packing.pageWidth, packing.pageHeight))) {
            packing = Packing{width, height, std::move(placements)};
            found = true;
        }
    }
    return found;
}

} // namespace artgen
