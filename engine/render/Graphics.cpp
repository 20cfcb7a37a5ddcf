/*
 * Scales an image on the CPU by reversing the usual direction: it walks the target's pixels and
 * works out for each which source pixels it covers. The vertical neighbours are found once per row
 * and the horizontal ones per pixel; the four pixels they name are then mixed channel by channel
 * into the target's own pixel vector.
 */
#include "engine/render/Graphics.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Console.h"

namespace engine {

namespace {

struct SampleAxis {
    int low;
    int high;
    float t;
};

// Where a target pixel centre falls between two source pixels along one axis.
SampleAxis Axis(int targetIndex, int targetSize, int sourceSize) {
    // Halving 4 pixels to 2, index 0 gives 0.5 * 4 / 2 - 0.5 = 0.5, midway between pixels 0 and 1.
    // Doubling 2 to 4, index 0 gives -0.25: both neighbours clamp to pixel 0, so t no longer
    // matters.
    const float position = (static_cast<float>(targetIndex) + 0.5f) * static_cast<float>(sourceSize) /
                               static_cast<float>(targetSize) - 0.5f;
    const float floor = std::floor(position);
    const int low = static_cast<int>(floor);
    return SampleAxis{std::clamp(low, 0, sourceSize - 1), std::clamp(low + 1, 0, sourceSize - 1), position - floor};
}

// Mixes a with b and c with d by tx, then the two results by ty. With both weights from 0 to 1 the
// result stays between the inputs, so the rounded value fits a byte.
std::uint8_t Mix(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d, float tx, float ty) {
    const float top = static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * tx;
    const float bottom = static_cast<float>(c) + (static_cast<float>(d) - static_cast<float>(c)) * tx;
    return static_cast<std::uint8_t>(std::lround(top + (bottom - top) * ty));
}

} // namespace

void Graphics::Blit(const Texture2D& source, RenderTexture& target) {
    if (!source.isReadable() || source.width() <= 0 || source.height() <= 0) {
        Console::LogError("Graphics.Blit: the texture '" + source.name + "' has no readable pixels to draw.");
        return;
    }
    const std::vector<Color32>& from = source.pixels();
    std::vector<Color32>& to = target.pixels();
    const int sourceWidth = source.width();
    for (int y = 0; y < target.height(); ++y) {
        const SampleAxis v = Axis(y, target.height(), source.height());
        const Color32* rowLow = from.data() + static_cast<size_t>(v.low) * static_cast<size_t>(sourceWidth);
        const Color32* rowHigh = from.data() + static_cast<size_t>(v.high) * static_cast<size_t>(sourceWidth);
        for (int x = 0; x < target.width(); ++x) {
            const SampleAxis u = Axis(x, target.width(), sourceWidth);
            const Color32 a = rowLow[u.low], b = rowLow[u.high], c = rowHigh[u.low], d = rowHigh[u.high];
            to[static_cast<size_t>(y) * static_cast<size_t>(target.width()) + static_cast<size_t>(x)] =
                Color32(Mix(a.r, b.r, c.r, d.r, u.t, v.t), Mix(a.g, b.g, c.g, d.g, u.t, v.t),
                        Mix(a.b, b.b, c.b, d.b, u.t, v.t), Mix(a.a, b.a, c.a, d.a, u.t, v.t));
        }
    }
}

} // namespace engine
