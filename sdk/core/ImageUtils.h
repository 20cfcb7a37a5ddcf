#pragma once

#include <memory>

namespace engine {
class Texture2D;
}

namespace Ovix {

// Texture resizing on the CPU: a bilinear draw of the source into a new
// texture of its format, without mip levels, with its filter and wrap modes.
// The source is never changed. Main thread.
class ImageUtils {
public:
    // Scales down to fit within maxWidth x maxHeight (both above 0) keeping
    // the aspect, each side at least 1, then as ResizeTexture.
    static std::shared_ptr<engine::Texture2D> ResizeTextureMaxSize(const std::shared_ptr<engine::Texture2D>& original,
                                                                   int maxWidth, int maxHeight, bool isDivisibleBy4);
    // With isDivisibleBy4 each side is raised to a multiple of 4. When the
    // size does not change, the source itself is returned.
    static std::shared_ptr<engine::Texture2D> ResizeTexture(const std::shared_ptr<engine::Texture2D>& original, int width,
                                                            int height, bool isDivisibleBy4);
};

} // namespace Ovix
