#include "engine/render/MipChain.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

namespace {

// Where a destination pixel's centre samples the source along one side: the
// two source pixels and the second one's weight in 256ths.
struct Tap {
    int first = 0, second = 0;
    int weight = 0;
};

Tap TapFor(int destination, int sourceSize, int destinationSize) {
    // In 256ths of a source pixel (rounded, as the sampler's fixed point is),
    // from the centre of the first one.
    const long long at =
        (static_cast<long long>(2 * destination + 1) * sourceSize * 256 + destinationSize) / (2 * destinationSize) - 128;
    const long long whole = at >= 0 ? at / 256 : -((-at + 255) / 256);
    Tap tap;
    tap.first = std::clamp(static_cast<int>(whole), 0, sourceSize - 1);
    tap.second = std::clamp(static_cast<int>(whole) + 1, 0, sourceSize - 1);
    tap.weight = static_cast<int>(at - whole * 256);
    return tap;
}

// 8-bit linear interpolation, rounded, as the GPU's sampler does it.
std::uint8_t Lerp(int a, int b, int weight) { return static_cast<std::uint8_t>(a + (((b - a) * weight + 128) >> 8)); }

// The same at weight 128, where an even side halves: the rounded-up mean.
std::uint8_t Mean(int a, int b) { return static_cast<std::uint8_t>((a + b + 1) >> 1); }

} // namespace

void NextMipLevel(std::span<const std::uint8_t> pixels, int width, int height, std::vector<std::uint8_t>& out,
                  std::vector<std::uint8_t>& scratch) {
    const int nextWidth = std::max(1, width / 2);
    const int nextHeight = std::max(1, height / 2);
    // Across each row first, then down each column; both passes round to 8 bits.
    scratch.resize(static_cast<std::size_t>(nextWidth) * static_cast<std::size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4;
        std::uint8_t* to = scratch.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(nextWidth) * 4;
        if (width % 2 == 0) {
            for (int i = 0; i < nextWidth * 4; i += 4)
                for (int c = 0; c < 4; ++c) to[i + c] = Mean(row[2 * i + c], row[2 * i + 4 + c]);
            continue;
        }
        for (int x = 0; x < nextWidth; ++x, to += 4) {
            const Tap tap = TapFor(x, width, nextWidth);
            const std::uint8_t* a = row + static_cast<std::size_t>(tap.first) * 4;
            const std::uint8_t* b = row + static_cast<std::size_t>(tap.second) * 4;
            for (int c = 0; c < 4; ++c) to[c] = Lerp(a[c], b[c], tap.weight);
        }
    }
    out.resize(static_cast<std::size_t>(nextWidth) * static_cast<std::size_t>(nextHeight) * 4);
    for (int y = 0; y < nextHeight; ++y) {
        const Tap tap = TapFor(y, height, nextHeight);
        const std::size_t rowBytes = static_cast<std::size_t>(nextWidth) * 4;
        const std::uint8_t* a = scratch.data() + static_cast<std::size_t>(tap.first) * rowBytes;
        const std::uint8_t* b = scratch.data() + static_cast<std::size_t>(tap.second) * rowBytes;
        std::uint8_t* to = out.data() + static_cast<std::size_t>(y) * rowBytes;
        if (height % 2 == 0)
            for (std::size_t i = 0; i < rowBytes; ++i) to[i] = Mean(a[i], b[i]);
        else
            for (std::size_t i = 0; i < rowBytes; ++i) to[i] = Lerp(a[i], b[i], tap.weight);
    }
}

} // namespace engine
