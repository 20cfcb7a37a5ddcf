/*
 * Turns PNG and JPEG bytes into RGBA pixels and back, using libpng's simplified API and turbojpeg.
 * The leading bytes choose the decoder, and the size in the header is checked against the limits
 * before pixels are decoded. Decode reads the header to size its buffer, then hands over to
 * DecodeInto, which also serves callers that bring their own buffer. The decoding helpers return
 * an error text that is empty on success, while the encoders return an empty vector on failure.
 */
#include "engine/platform/ImageCodec.h"

#include <png.h>
#include <turbojpeg.h>

#include <algorithm>
#include <array>
#include <string_view>

// Index: --- signature and limits --- / --- PNG --- / --- JPEG --- / --- entry points ---

namespace engine {

namespace {

// --- signature and limits ---

constexpr std::array<std::uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::array<std::uint8_t, 3> kJpegSignature{0xFF, 0xD8, 0xFF};

// The length test comes first, so data shorter than the signature is a mismatch and is not read
// past its end.
template <size_t N>
bool StartsWith(std::span<const std::uint8_t> bytes, const std::array<std::uint8_t, N>& signature) {
    return bytes.size() >= N && std::equal(signature.begin(), signature.end(), bytes.begin());
}

std::string SizeText(std::int64_t width, std::int64_t height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

// The one place the limits are applied: after the header, before the pixels.
bool CheckSize(ImageHeader& header, std::int64_t width, std::int64_t height) {
    // The sizes arrive as 64-bit values, so an unsigned 32-bit PNG width keeps its value here
    // instead of turning negative.
    if (width <= 0 || height <= 0) {
        header.error = "the image has no pixels (" + SizeText(width, height) + ")";
        return false;
    }
    // The order matters: the product is formed only once both sides are within kMaxSide, as two
    // unchecked 32-bit sides could overflow even 64 bits.
    if (width > ImageCodec::kMaxSide || height > ImageCodec::kMaxSide || width * height > ImageCodec::kMaxPixels) {
        header.error = "the image is " + SizeText(width, height) + " pixels; at most " +
                       std::to_string(ImageCodec::kMaxSide) + " per side and " +
                       std::to_string(ImageCodec::kMaxPixels) + " pixels are accepted";
        return false;
    }
    // Stored only after both checks, so a refused header carries the error but not the refused
    // dimensions.
    header.width = static_cast<int>(width);
    header.height = static_cast<int>(height);
    return true;
}

// Four bytes per pixel with no gap between rows: 640 x 480 needs 1,228,800 bytes. Each factor is
// widened before multiplying, so the product is not computed in int.
size_t PixelBytes(const ImageHeader& header) {
    return static_cast<size_t>(header.width) * static_cast<size_t>(header.height) * 4;
}

constexpr std::string_view kBufferMismatch = "the pixel buffer does not match the image's size";

// The decoding calls get a bare pointer without a length, so this test is what keeps them inside
// the buffer. The match is exact: a larger buffer is refused too.
bool FitsBuffer(const ImageHeader& header, std::span<std::uint8_t> rgba) { return rgba.size() == PixelBytes(header); }

ImageDecodeResult Failure(std::string error) {
    ImageDecodeResult result;
    result.error = std::move(error);
    return result;
}

ImageDecodeResult Success(const ImageHeader& header, std::vector<std::uint8_t> rgba) {
    ImageDecodeResult result;
    result.ok = true;
    result.image = PixelImage{header.width, header.height, std::move(rgba)};
    return result;
}

// The encoding libraries also get only a pointer, a width and a height, and would read past a
// short buffer. A 2 x 2 image must hold exactly 16 bytes.
bool Consistent(const PixelImage& image) {
    return image.width > 0 && image.height > 0 &&
           image.rgba.size() == static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4;
}

// --- PNG ---

// The simplified API runs every libpng call under its own setjmp inside
// libpng; failures come back as a zero return with the text in `message`.
class PngReader {
public:
    // libpng refuses an image whose version is not its own. The other fields are zeroed by the
    // member's initializer, as libpng expects before a read begins.
    PngReader() { _image.version = PNG_IMAGE_VERSION; }
    // Matters most when only the header was read: libpng then still holds its read state. With
    // nothing held, the call does nothing.
    ~PngReader() { png_image_free(&_image); }
    // A copy would share libpng's state and free it a second time.
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    // libpng keeps a pointer to these bytes rather than a copy, so they must stay alive until
    // Finish returns.
    bool Begin(std::span<const std::uint8_t> bytes) {
        return png_image_begin_read_from_memory(&_image, bytes.data(), bytes.size()) != 0;
    }
    // A negative stride tells libpng to lay the rows out bottom up.
    bool Finish(std::span<std::uint8_t> rgba, ImageRowOrder rows) {
        // Set before the stride, because the macro derives it from format and width: 4 * width
        // here. libpng converts other layouts, such as palette or grey, to this one, and pixels
        // without alpha become opaque.
        _image.format = PNG_FORMAT_RGBA;
        const png_int_32 stride = static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(_image));
        return png_image_finish_read(&_image, nullptr, rgba.data(), rows == ImageRowOrder::BottomUp ? -stride : stride,
                                     nullptr) != 0;
    }
    std::int64_t width() const { return _image.width; }
    std::int64_t height() const { return _image.height; }
    std::string message() const {
        return _image.message[0] != '\0' ? std::string(_image.message) : std::string("unknown error");
    }

private:
    png_image _image{};
};

// Reads up to the image data and checks the size the header gives.
ImageHeader BeginPng(PngReader& reader, std::span<const std::uint8_t> bytes) {
    ImageHeader header;
    header.format = ImageFileFormat::Png;
    if (!reader.Begin(bytes))
        header.error = "the PNG header can't be read (" + reader.message() + ")";
    else
        CheckSize(header, reader.width(), reader.height());
    return header;
}

std::string DecodePngInto(std::span<const std::uint8_t> bytes, std::span<std::uint8_t> rgba, ImageRowOrder rows) {
    PngReader reader;
    // The reader stays positioned after the header, and Finish carries on from there, so both
    // steps need the same reader.
    const ImageHeader header = BeginPng(reader, bytes);
    if (!header) return header.error;
    if (!FitsBuffer(header, rgba)) return std::string(kBufferMismatch);
    if (!reader.Finish(rgba, rows)) return "the PNG data is truncated or corrupt (" + reader.message() + ")";
    return {};
}

// Expects an image that passed Consistent; the buffer size is not checked again here.
std::vector<std::uint8_t> EncodePngImage(const PixelImage& image, PngEffort effort) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = image.hasAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    // Trades a larger file for less compression time.
    if (effort == PngEffort::Fast) png.flags = PNG_IMAGE_FLAG_FAST;
    // The encoder reads pixels in the file's own layout.
    std::vector<std::uint8_t> rgb;
    if (!image.hasAlpha) {
        // Keeps three of every four bytes, so a 2 x 2 image goes from 16 bytes to 12. Alpha is
        // dropped, not blended into the colours.
        rgb.resize(image.rgba.size() / 4 * 3);
        for (size_t from = 0, to = 0; from + 3 < image.rgba.size(); from += 4, to += 3) {
            rgb[to] = image.rgba[from];
            rgb[to + 1] = image.rgba[from + 1];
            rgb[to + 2] = image.rgba[from + 2];
        }
    }
    // Must follow the same test as png.format: rgb is empty when the image has alpha.
    const std::uint8_t* pixels = image.hasAlpha ? image.rgba.data() : rgb.data();
    // Compress once into a buffer of the format's worst-case size; measuring
    // first would compress the whole image twice.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
    std::vector<std::uint8_t> file(size);
    // The worst case always fits, so a failure here is the image's own.
    if (!png_image_write_to_memory(&png, file.data(), &size, 0, pixels, 0, nullptr)) return {};
    // The write call replaced size, which held the room available, with the bytes it used, so this
    // cuts off the unused tail.
    file.resize(size);
    return file;
}

// --- JPEG ---

// turbojpeg keeps libjpeg's error jump inside its own functions; each call
// answers -1 with the text kept on the handle.
class TurboHandle {
public:
    // Takes ownership of the handle, which is null when turbojpeg could not create one. Code that
    // uses get() has to allow for that.
    explicit TurboHandle(tjhandle handle) : _handle(handle) {}
    ~TurboHandle() {
        if (_handle) tjDestroy(_handle);
    }
    // Copies would destroy the same handle twice.
    TurboHandle(const TurboHandle&) = delete;
    TurboHandle& operator=(const TurboHandle&) = delete;

    tjhandle get() const { return _handle; }
    // Copies the text at once, because turbojpeg owns it and a later call may overwrite it.
    std::string message() const { return _handle ? std::string(tjGetErrorStr2(_handle)) : "turbojpeg can't start"; }

private:
    tjhandle _handle;
};

ImageHeader ReadJpegHeader(const TurboHandle& turbo, std::span<const std::uint8_t> bytes) {
    ImageHeader header;
    header.format = ImageFileFormat::Jpeg;
    // The call demands subsampling and colorspace, but they are not used further.
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    // The null test short-circuits, so turbojpeg is not called without a handle, and message()
    // then supplies its fixed text.
    if (!turbo.get() || tjDecompressHeader3(turbo.get(), bytes.data(), static_cast<unsigned long>(bytes.size()),
                                            &width, &height, &subsampling, &colorspace) != 0)
        header.error = "the JPEG header can't be read (" + turbo.message() + ")";
    else
        CheckSize(header, width, height);
    return header;
}

std::string DecodeJpegInto(std::span<const std::uint8_t> bytes, std::span<std::uint8_t> rgba, ImageRowOrder rows) {
    // No null test is needed here, since ReadJpegHeader reports a missing handle as a header
    // error.
    const TurboHandle turbo(tjInitDecompress());
    const ImageHeader header = ReadJpegHeader(turbo, bytes);
    if (!header) return header.error;
    if (!FitsBuffer(header, rgba)) return std::string(kBufferMismatch);
    // A warning (a premature end of data) counts as a failure: the rest of
    // such an image would be filler.
    const int flags = TJFLAG_STOPONWARNING | (rows == ImageRowOrder::BottomUp ? TJFLAG_BOTTOMUP : 0);
    // A pitch of 0 means rows packed at width * 4 bytes, which is the layout FitsBuffer checked.
    // JPEG has no alpha, so turbojpeg writes 255 there.
    if (tjDecompress2(turbo.get(), bytes.data(), static_cast<unsigned long>(bytes.size()), rgba.data(), header.width,
                      0, header.height, TJPF_RGBA, flags) != 0)
        return "the JPEG data is truncated or corrupt (" + turbo.message() + ")";
    return {};
}

std::vector<std::uint8_t> EncodeJpegImage(const PixelImage& image, int quality) {
    const TurboHandle turbo(tjInitCompress());
    if (!turbo.get()) return {};
    // A null pointer with size 0 makes tjCompress2 allocate the output itself.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Alpha is ignored, and 4:2:0 halves the colour resolution both ways. Quality is clamped into
    // turbojpeg's range, so 0 becomes 1 and 150 becomes 100.
    const int status = tjCompress2(turbo.get(), image.rgba.data(), image.width, 0, image.height, TJPF_RGBA, &buffer,
                                   &size, TJSAMP_420, std::clamp(quality, 1, 100), 0);
    std::vector<std::uint8_t> file;
    if (status == 0 && buffer) file.assign(buffer, buffer + size);
    // Runs after a failure too, as a buffer may have been allocated by then; freeing null does
    // nothing. The bytes were copied out above because this memory must go back through turbojpeg.
    tjFree(buffer);
    return file;
}

} // namespace

// --- entry points ---

ImageFileFormat ImageCodec::DetectFormat(std::span<const std::uint8_t> bytes) {
    // Only the leading bytes are judged, so a match does not promise that the rest can be decoded.
    if (StartsWith(bytes, kPngSignature)) return ImageFileFormat::Png;
    if (StartsWith(bytes, kJpegSignature)) return ImageFileFormat::Jpeg;
    return ImageFileFormat::Unknown;
}

ImageHeader ImageCodec::ReadHeader(std::span<const std::uint8_t> bytes) {
    switch (DetectFormat(bytes)) {
    case ImageFileFormat::Png: {
        PngReader reader;
        return BeginPng(reader, bytes);
    }
    case ImageFileFormat::Jpeg: {
        const TurboHandle turbo(tjInitDecompress());
        return ReadJpegHeader(turbo, bytes);
    }
    case ImageFileFormat::Unknown:
        break;
    }
    ImageHeader header;
    header.error = "the data is neither a PNG nor a JPEG image";
    return header;
}

ImageDecodeResult ImageCodec::Decode(std::span<const std::uint8_t> bytes) {
    // Comes before the allocation, so a tiny file that claims huge dimensions is refused before
    // memory is reserved for its pixels.
    const ImageHeader header = ReadHeader(bytes);
    if (!header) return Failure(header.error);
    std::vector<std::uint8_t> rgba(PixelBytes(header));
    std::string error = DecodeInto(bytes, rgba);
    if (!error.empty()) return Failure(std::move(error));
    return Success(header, std::move(rgba));
}

std::string ImageCodec::DecodeInto(std::span<const std::uint8_t> bytes, std::span<std::uint8_t> rgba,
                                   ImageRowOrder rows) {
    // Each decoder reads the header again and checks the buffer against it,
    // so a buffer sized for other bytes is never overrun.
    switch (DetectFormat(bytes)) {
    case ImageFileFormat::Png:
        return DecodePngInto(bytes, rgba, rows);
    case ImageFileFormat::Jpeg:
        return DecodeJpegInto(bytes, rgba, rows);
    case ImageFileFormat::Unknown:
        break;
    }
    // For an unknown format ReadHeader only fills in its error, which keeps that text in one
    // place.
    return ReadHeader(bytes).error;
}

std::vector<std::uint8_t> ImageCodec::EncodePng(const PixelImage& image, PngEffort effort) {
    if (!Consistent(image)) return {};
    return EncodePngImage(image, effort);
}

std::vector<std::uint8_t> ImageCodec::EncodeJpeg(const PixelImage& image, int quality) {
    if (!Consistent(image)) return {};
    return EncodeJpegImage(image, quality);
}

} // namespace engine
