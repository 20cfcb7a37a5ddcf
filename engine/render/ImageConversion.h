#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/platform/ImageCodec.h"
#include "engine/render/Texture2D.h"

namespace engine {

// PNG and JPEG files to and from textures, on the platform's image codecs.
// A file's top row is the texture's top row (textures keep rows bottom up),
// so the file's top-left pixel is texture pixel (0, height - 1).
class ImageConversion {
public:
    // Decodes PNG or JPEG bytes, told apart by their signature whatever the
    // file was called; the texture takes the image's size and pixels and is
    // applied. Bytes from outside are untrusted: an image above the codec's
    // limits is refused before its pixels are allocated, and a truncated or
    // corrupt file gives false with one error line, the texture left exactly
    // as it was.
    static bool LoadImage(Texture2D& texture, std::span<const std::uint8_t> data, bool markNonReadable = false);
    // The same without the error line, for loaders that word their own: the
    // reason it failed, empty when the texture took the image.
    static std::string TryLoadImage(Texture2D& texture, std::span<const std::uint8_t> data,
                                    bool markNonReadable = false);

    // The encoded file; empty (with an error line) for an unreadable or empty texture.
    static std::vector<std::uint8_t> EncodeToPNG(const Texture2D& texture, PngEffort effort = PngEffort::Compact);
    static std::vector<std::uint8_t> EncodeToJPG(const Texture2D& texture, int quality = 75);
};

} // namespace engine
