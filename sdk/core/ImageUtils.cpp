/*
 * Resizes textures by sampling the source once for each target pixel. ResizeTextureMaxSize only
 * works out the target size and leaves the drawing to ResizeTexture, which may still raise the
 * sides to multiples of 4.
 */
#include "sdk/core/ImageUtils.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Texture2D.h"

namespace Ovix {

namespace {

// Under the default rounding mode ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int RoundHalfToEven(float value) { return static_cast<int>(std::nearbyint(value)); }

// 5 leaves a remainder of 1 and becomes 5 + 3 = 8; 8 stays 8.
int UpToMultipleOf4(int side) { return side % 4 == 0 ? side : side + (4 - side % 4); }

} // namespace

std::shared_ptr<engine::Texture2D> ImageUtils::ResizeTextureMaxSize(const std::shared_ptr<engine::Texture2D>& original,
                                                                    int maxWidth, int maxHeight, bool isDivisibleBy4) {
    if (!original) return nullptr;
    int width = original->width();
    int height = original->height();
    // If either limit is 0 or less, no scaling takes place at all.
    if (maxWidth > 0 && maxHeight > 0 && (width > maxWidth || height > maxHeight)) {
        // The smaller ratio makes both sides fit: 1000 x 500 within 250 x 250 gives min(0.25, 0.5)
        // = 0.25, so 250 x 125.
        const float scale = std::min(static_cast<float>(maxWidth) / static_cast<float>(width),
                                     static_cast<float>(maxHeight) / static_cast<float>(height));
        // A very thin source must not shrink to a side of 0.
        width = std::max(1, RoundHalfToEven(scale * static_cast<float>(width)));
        height = std::max(1, RoundHalfToEven(scale * static_cast<float>(height)));
    }
    // The raise to multiples of 4 comes after the fit, so a side can end up to 3 above its limit:
    // 250 x 125 becomes 252 x 128.
    return ResizeTexture(original, width, height, isDivisibleBy4);
}

std::shared_ptr<engine::Texture2D> ImageUtils::ResizeTexture(const std::shared_ptr<engine::Texture2D>& original,
                                                             int width, int height, bool isDivisibleBy4) {
    if (!original) return nullptr;
    if (isDivisibleBy4) {
        width = UpToMultipleOf4(width);
        height = UpToMultipleOf4(height);
    }
    // The caller then shares the source object, so changing the result would change the source
    // too.
    if (width == original->width() && height == original->height()) return original;

    auto resized = std::make_shared<engine::Texture2D>(width, height, original->format(), false);
    resized->filterMode = original->filterMode;
    resized->wrapMode = original->wrapMode;
    std::vector<engine::Color> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        // The added 0.5 samples at pixel centres: a height of 4 gives 0.125, 0.375, 0.625 and
        // 0.875.
        const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
        for (int x = 0; x < width; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
            // Pixels lie row by row, so row y starts at y * width.
            pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                original->GetPixelBilinear(u, v);
        }
    }
    resized->SetPixels(pixels);
    resized->Apply(false);
    return resized;
}

} // namespace Ovix
