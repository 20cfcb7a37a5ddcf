/*
 * Turns encoded image bytes into texture pixels and back, leaving the compression itself to
 * ImageCodec. Loading decodes into a pixel array of its own and gives that to the texture only
 * once the codec has reported no error. Encoding copies the texture into a PixelImage with its
 * rows reversed and passes that on. A failure travels as a non-empty error string when loading and
 * as an empty byte vector when encoding.
 */
#include "engine/render/ImageConversion.h"

#include <string>

#include "engine/base/Console.h"
#include "engine/platform/ImageCodec.h"

namespace engine {

namespace {

std::string Named(const Texture2D& texture) {
    return texture.name.empty() ? std::string("the texture") : "texture '" + texture.name + "'";
}

// Fills `image` with RGBA rows, top row first. A false return has already logged its reason, so
// the encoders just return empty.
bool ImageOf(const Texture2D& texture, const char* encoder, PixelImage& image) {
    if (!texture.isReadable()) {
        Console::LogError(std::string(encoder) + ": " + Named(texture) + " is not readable; it can't be encoded.");
        return false;
    }
    if (texture.width() <= 0 || texture.height() <= 0) {
        Console::LogError(std::string(encoder) + ": " + Named(texture) + " has no pixels to encode.");
        return false;
    }
    image.width = texture.width();
    image.height = texture.height();
    // Only RGB24 counts as having no alpha; `rgba` still holds four bytes per pixel either way.
    image.hasAlpha = texture.format() != TextureFormat::RGB24;
    image.rgba.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4);
    const std::vector<Color32>& pixels = texture.pixels();
    const size_t width = static_cast<size_t>(image.width);
    for (size_t row = 0; row < static_cast<size_t>(image.height); ++row) {
        // Reverses the row order: with a height of 3, target row 0 reads source row 2, and target
        // row 2 reads source row 0.
        const Color32* source = pixels.data() + (static_cast<size_t>(image.height) - 1 - row) * width;
        std::uint8_t* target = image.rgba.data() + row * width * 4;
        for (size_t x = 0; x < width; ++x, target += 4) {
            target[0] = source[x].r;
            target[1] = source[x].g;
            target[2] = source[x].b;
            target[3] = source[x].a;
        }
    }
    return true;
}

// An empty `file` is taken as the codec's failure; it is logged and still returned, so callers see
// the same empty result as for a refused texture.
std::vector<std::uint8_t> Encoded(std::vector<std::uint8_t> file, const char* encoder, const Texture2D& texture) {
    if (file.empty()) Console::LogError(std::string(encoder) + ": " + Named(texture) + " could not be encoded.");
    return file;
}

} // namespace

bool ImageConversion::LoadImage(Texture2D& texture, std::span<const std::uint8_t> data, bool markNonReadable) {
    const std::string error = TryLoadImage(texture, data, markNonReadable);
    if (error.empty()) return true;
    Console::LogError("LoadImage: " + Named(texture) + " keeps its pixels: " + error + ".");
    return false;
}

std::string ImageConversion::TryLoadImage(Texture2D& texture, std::span<const std::uint8_t> data,
                                          bool markNonReadable) {
    // The size is checked against the limits before the pixels exist.
    const ImageHeader header = ImageCodec::ReadHeader(data);
    if (!header) return header.error;
    // File rows run top down, texture rows bottom up: the codec writes them
    // flipped straight into the texture's future storage.
    static_assert(sizeof(Color32) == 4, "Color32 is four bytes, r g b a");
    // A 3 by 2 image makes 6 pixels here, which the codec sees below as 24 bytes.
    std::vector<Color32> pixels(static_cast<size_t>(header.width) * static_cast<size_t>(header.height));
    const std::span<std::uint8_t> bytes(reinterpret_cast<std::uint8_t*>(pixels.data()), pixels.size() * 4);
    std::string error = ImageCodec::DecodeInto(data, bytes, ImageRowOrder::BottomUp);
    // Returning here discards the local pixels; the texture has not been touched yet.
    if (!error.empty()) return error;
    // Everything that can fail is behind us: the texture changes in one go.
    texture.TakePixels(header.width, header.height, std::move(pixels));
    texture.Apply(true, markNonReadable);
    return {};
}

std::vector<std::uint8_t> ImageConversion::EncodeToPNG(const Texture2D& texture, PngEffort effort) {
    PixelImage image;
    if (!ImageOf(texture, "EncodeToPNG", image)) return {};
    return Encoded(ImageCodec::EncodePng(image, effort), "EncodeToPNG", texture);
}

std::vector<std::uint8_t> ImageConversion::EncodeToJPG(const Texture2D& texture, int quality) {
    PixelImage image;
    if (!ImageOf(texture, "EncodeToJPG", image)) return {};
    return Encoded(ImageCodec::EncodeJpeg(image, quality), "EncodeToJPG", texture);
}

} // namespace engine
