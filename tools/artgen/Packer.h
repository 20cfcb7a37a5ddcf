#pragma once

// Places rectangles on one page: shelves filled left to right, tallest
// first, ties broken by name, so the same manifest always packs the same.

#include <string>
#include <vector>

namespace artgen {

struct PackItem {
    std::string name;
    int width = 0;
    int height = 0;
};

struct Placement {
    int x = 0;  // from the page's left edge
    int y = 0;  // from the page's top edge
};

struct Packing {
    int pageWidth = 0;
    int pageHeight = 0;
    std::vector<Placement> placements;  // in the order of the items
};

// The smallest power-of-two page (by area, then by its longer side) up to
// 4096 x 4096 that holds every item with `padding` around each; false when
// none does.
bool Pack(const std::vector<PackItem>& items, int padding, Packing& packing);

} // namespace artgen
