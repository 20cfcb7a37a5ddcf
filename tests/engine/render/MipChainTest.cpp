/*
 * Builds one mip level at a time from small hand-made images and compares every byte with values
 * worked out by hand.
 */
#include "engine/render/MipChain.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Grey pixels (every channel the same value) of a row-major image.
std::vector<std::uint8_t> Grey(const std::vector<int>& values) {
    std::vector<std::uint8_t> pixels;
    for (int v : values)
        for (int c = 0; c < 4; ++c) pixels.push_back(static_cast<std::uint8_t>(v));
    return pixels;
}

TEST(MipChainTest, EachLevelSamplesTheOneAboveAtItsPixelCentres) {
    struct Case {
        const char* what;
        int width, height;
        std::vector<int> pixels;
        int nextWidth, nextHeight;
        std::vector<int> expected;
    };
    // In the first case the rows give 128, 15 and 128, 36, then the columns 128 and 25.5, rounded
    // to 26; one average of 10, 20, 30 and 41 would give 25. Five pixels to two samples at
    // positions 0.75 and 3.25: 0.75 * 100 = 75 and 0.75 * 40 + 0.25 * 80 = 50.
    const Case cases[] = {
        {"2 x 2 blocks average, across then down, each step rounded", 4, 2, {0, 255, 10, 20, 255, 0, 30, 41}, 2, 1, {128, 26}},
        {"an odd side takes the middle of three", 3, 1, {0, 90, 255}, 1, 1, {90}},
        {"an odd side of five weighs its neighbours", 5, 1, {0, 100, 200, 40, 80}, 2, 1, {75, 50}},
        {"a side of one stays one", 1, 4, {0, 100, 200, 40}, 1, 2, {50, 120}},
        {"the last level is one pixel", 2, 2, {0, 0, 0, 255}, 1, 1, {64}},
    };
    // Shared by all cases, so leftovers of a larger level must not show in a smaller one.
    std::vector<std::uint8_t> out;
    std::vector<std::uint8_t> scratch;
    for (const Case& c : cases) {
        engine::NextMipLevel(Grey(c.pixels), c.width, c.height, out, scratch);
        EXPECT_EQ(out, Grey(c.expected)) << c.what;
    }
}

TEST(MipChainTest, ChannelsStayApart) {
    const std::vector<std::uint8_t> pixels = {255, 0, 0, 255, 0, 0, 255, 0};  // opaque red beside clear blue
    std::vector<std::uint8_t> out;
    std::vector<std::uint8_t> scratch;
    engine::NextMipLevel(pixels, 2, 1, out, scratch);
    // Colour is not weighted by alpha: the clear pixel's blue counts in full.
    EXPECT_EQ(out, (std::vector<std::uint8_t>{128, 0, 128, 128}));
}

} // namespace
