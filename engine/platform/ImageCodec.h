#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Plain RGBA8 pixels, four bytes per pixel, rows from the top down as image
// files store them.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    // False for an image with no alpha channel of its own (its alpha bytes are
    // all 255): encoders then write colour only.
    bool hasAlpha = true;
};

enum class ImageFileFormat { Unknown, Png, Jpeg };

// How hard PNG encoding works: Compact is zlib's usual effort; Fast writes a
// larger file in a fraction of the time, for captures made inside a frame.
enum class PngEffort { Compact, Fast };

// The order in which decoded rows are laid out in a buffer.
enum class ImageRowOrder { TopDown, BottomUp };

// What a file's header says, read before any pixel memory exists, or why
// the header is refused (unknown format, unreadable header, a size outside
// the limits).
struct ImageHeader {
    ImageFileFormat format = ImageFileFormat::Unknown;
    int width = 0;
    int height = 0;
    std::string error;

    explicit operator bool() const { return error.empty(); }
};

// The outcome of a decode: the image, or why there is none.
struct ImageDecodeResult {
    bool ok = false;
    PixelImage image;
    std::string error;

    explicit operator bool() const { return ok; }
};

// PNG (libpng's simplified API) and JPEG (turbojpeg) on plain pixel buffers.
//
// Bytes from outside are untrusted: the format is told by the signature,
// never by a file name; the size is read from the header and checked against
// the limits before the pixel buffer is allocated; a truncated or corrupt
// stream is a failure, never a half image. Both libraries keep their error
// jumps inside their own C code, so none crosses a frame of ours. Nothing
// here logs: callers word the one error line. Stateless and safe from any
// thread.
class ImageCodec {
public:
    static constexpr int kMaxSide = 8192;
    static constexpr std::int64_t kMaxPixels = 16 * 1024 * 1024;

    static ImageFileFormat DetectFormat(std::span<const std::uint8_t> bytes);
    static ImageHeader ReadHeader(std::span<const std::uint8_t> bytes);
    static ImageDecodeResult Decode(std::span<const std::uint8_t> bytes);
    // Decodes into a buffer of the caller's, sized from the header ReadHeader
    // accepted for the same bytes (width * height * 4), in the row order
    // asked, so a texture can take the pixels without another copy. Returns
    // why it failed (a buffer of another size included), empty on success;
    // after a failure the buffer's contents are undefined.
    static std::string DecodeInto(std::span<const std::uint8_t> bytes, std::span<std::uint8_t> rgba,
                                  ImageRowOrder rows = ImageRowOrder::TopDown);

    // Encoded files; empty for an empty image or one whose buffer does not
    // match its size. The same pixels always give the same bytes.
    static std::vector<std::uint8_t> EncodePng(const PixelImage& image, PngEffort effort = PngEffort::Compact);
    // Quality 1..100 (values outside are clamped), 4:2:0 chroma.
    static std::vector<std::uint8_t> EncodeJpeg(const PixelImage& image, int quality = 75);
};

} // namespace engine
