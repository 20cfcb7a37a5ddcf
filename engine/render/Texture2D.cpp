/*
 * Keeps a texture's pixels in main memory as one row-by-row array and offers reading, writing,
 * sampling and copying from the screen or a render target. While the texture is readable the array
 * holds width x height entries; otherwise it is empty, so pixel access passes CheckReadable first.
 * Setting pixels does not raise the update count: Apply does, and it can drop the pixels at the
 * same time. Refused sizes and blocks log an error and leave the texture as it was.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Console.h"
#include "engine/base/RuntimeReset.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ScreenCapture.h"

namespace engine {

namespace {

// A static inside the function is made on first use, so it is ready whatever order the program's
// static objects are initialised in.
std::shared_ptr<Texture2D>& WhiteSlot() {
    static std::shared_ptr<Texture2D> white;
    return white;
}

const RuntimeResetRegistrar kReset{[] { WhiteSlot().reset(); }};

int ClampIndex(int v, int size) { return std::clamp(v, 0, size - 1); }

// In C++ the remainder takes the sign of the dividend: -1 % 4 is -1, and adding 4 gives 3, the
// last pixel.
int WrapIndex(int v, int size) {
    const int m = v % size;
    return m < 0 ? m + size : m;
}

} // namespace

// Negative sizes become 0 and give an empty texture instead of an error; Create is the way that
// refuses them. The factors are widened before multiplying so that a large area does not overflow
// int.
Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : _width(std::max(0, width)), _height(std::max(0, height)), _format(format), _mipChain(mipChain) {
    _pixels.assign(static_cast<size_t>(_width) * static_cast<size_t>(_height), Color32(0, 0, 0, 0));
}

std::shared_ptr<Texture2D> Texture2D::Create(int width, int height, TextureFormat format, bool mipChain) {
    if (width <= 0 || height <= 0) {
        Console::LogError("Texture2D needs a positive width and height.");
        return nullptr;
    }
    return std::make_shared<Texture2D>(width, height, format, mipChain);
}

// Built on the first call and again after a reset has emptied the slot. Callers share one object,
// so writing to it would change it for all of them.
std::shared_ptr<Texture2D> Texture2D::WhiteTexture() {
    std::shared_ptr<Texture2D>& white = WhiteSlot();
    if (!white) {
        white = std::make_shared<Texture2D>(4, 4);
        white->name = "White";
        std::fill(white->_pixels.begin(), white->_pixels.end(), Color32(255, 255, 255, 255));
        white->Apply();
    }
    return white;
}

int Texture2D::mipmapCount() const {
    if (!_mipChain) return 1;
    int count = 1;
    // Halves the longer side down to 1: 256 x 64 takes eight halvings and so has 9 levels, the
    // full-size one included.
    for (int size = std::max(_width, _height); size > 1; size /= 2) ++count;
    return count;
}

void Texture2D::SetReadable(bool readable) {
    // An unchanged setting must return here, because going on with `true` would wipe the current
    // pixels.
    if (readable == _readable) return;
    _readable = readable;
    // The earlier pixels were dropped when reading was turned off, so turning it on again starts
    // from transparent black.
    if (readable)
        _pixels.assign(static_cast<size_t>(_width) * static_cast<size_t>(_height), Color32(0, 0, 0, 0));
    else
        _pixels.clear();
}

bool Texture2D::CheckReadable() const {
    if (_readable) return true;
    Console::LogError("Texture '" + name + "' is not readable; its pixels cannot be accessed.");
    return false;
}

// Brings any coordinate into the texture, wrapping for Repeat and clamping for every other mode.
// Both sizes must be above 0, or the remainder would divide by zero; GetPixel32 checks this before
// calling.
int Texture2D::Index(int x, int y) const {
    if (wrapMode == TextureWrapMode::Repeat) {
        x = WrapIndex(x, _width);
        y = WrapIndex(y, _height);
    } else {
        x = ClampIndex(x, _width);
        y = ClampIndex(y, _height);
    }
    return y * _width + x;
}

Color32 Texture2D::GetPixel32(int x, int y) const {
    if (!CheckReadable() || _width == 0 || _height == 0) return Color32(0, 0, 0, 0);
    return _pixels[static_cast<size_t>(Index(x, y))];
}

Color Texture2D::GetPixel(int x, int y) const { return GetPixel32(x, y); }

// Unlike reading, writing ignores the wrap mode.
void Texture2D::SetPixel(int x, int y, Color color) {
    if (!CheckReadable()) return;
    // Writes outside the texture change nothing.
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    _pixels[static_cast<size_t>(y * _width + x)] = Color32(color);
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    if (!CheckReadable() || _width == 0 || _height == 0) return Color::clear;
    // Pixel centres lie at half positions, hence the 0.5. With a width of 4, u = 0.5 gives fx =
    // 1.5, so pixels 1 and 2 are mixed half and half.
    const float fx = u * static_cast<float>(_width) - 0.5f;
    const float fy = v * static_cast<float>(_height) - 0.5f;
    // floor is needed because a plain cast rounds towards zero: u = 0 gives fx = -0.5, which must
    // become pixel -1 with a weight of 0.5. GetPixel then wraps or clamps that -1.
    const int x0 = static_cast<int>(std::floor(fx));
    const int y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - static_cast<float>(x0);
    const float ty = fy - static_cast<float>(y0);
    const Color a = GetPixel(x0, y0), b = GetPixel(x0 + 1, y0);
    const Color c = GetPixel(x0, y0 + 1), d = GetPixel(x0 + 1, y0 + 1);
    return Color::LerpUnclamped(Color::LerpUnclamped(a, b, tx), Color::LerpUnclamped(c, d, tx), ty);
}

std::vector<Color32> Texture2D::GetPixels32() const {
    if (!CheckReadable()) return {};
    return _pixels;
}

std::vector<Color> Texture2D::GetPixels() const {
    if (!CheckReadable()) return {};
    std::vector<Color> out;
    out.reserve(_pixels.size());
    for (Color32 p : _pixels) out.emplace_back(p);
    return out;
}

std::vector<Color> Texture2D::GetPixels(int x, int y, int blockWidth, int blockHeight) const {
    if (!CheckReadable()) return {};
    // A block of zero width or height is accepted and gives an empty result without an error.
    if (x < 0 || y < 0 || blockWidth < 0 || blockHeight < 0 || x + blockWidth > _width || y + blockHeight > _height) {
        Console::LogError("Texture2D.GetPixels: the block lies outside the texture.");
        return {};
    }
    std::vector<Color> out;
    out.reserve(static_cast<size_t>(blockWidth) * static_cast<size_t>(blockHeight));
    for (int row = 0; row < blockHeight; ++row)
        for (int col = 0; col < blockWidth; ++col)
            out.emplace_back(_pixels[static_cast<size_t>((y + row) * _width + x + col)]);
    return out;
}

void Texture2D::SetPixels32(const std::vector<Color32>& pixels) {
    if (!CheckReadable()) return;
    // The array's length must stay width x height, since the other methods index it without
    // checking again.
    if (pixels.size() != _pixels.size()) {
        Console::LogError("Texture2D.SetPixels32: the array size does not match the texture.");
        return;
    }
    _pixels = pixels;
}

void Texture2D::SetPixels(const std::vector<Color>& pixels) {
    if (!CheckReadable()) return;
    if (pixels.size() != _pixels.size()) {
        Console::LogError("Texture2D.SetPixels: the array size does not match the texture.");
        return;
    }
    for (size_t i = 0; i < pixels.size(); ++i) _pixels[i] = Color32(pixels[i]);
}

void Texture2D::SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& pixels) {
    if (!CheckReadable()) return;
    // The block's array is packed, with blockWidth entries per row, while the texture's rows are
    // _width apart; that is why the two indexes in the loop differ.
    if (x < 0 || y < 0 || blockWidth < 0 || blockHeight < 0 || x + blockWidth > _width || y + blockHeight > _height ||
        pixels.size() != static_cast<size_t>(blockWidth) * static_cast<size_t>(blockHeight)) {
        Console::LogError("Texture2D.SetPixels: the block does not fit the texture or the array.");
        return;
    }
    for (int row = 0; row < blockHeight; ++row)
        for (int col = 0; col < blockWidth; ++col)
            _pixels[static_cast<size_t>((y + row) * _width + x + col)] =
                Color32(pixels[static_cast<size_t>(row * blockWidth + col)]);
}

// Copies a block from the active render target, or from the screen when there is none. The source
// rect is rounded to whole pixels, and the copy goes only into this array; the update count is
// left to Apply.
void Texture2D::ReadPixels(Rect source, int destX, int destY, bool /*recalculateMipMaps*/) {
    if (!CheckReadable()) return;
    const std::shared_ptr<RenderTexture> target = RenderTexture::active();
    const int x = Mathf::RoundToInt(source.x), y = Mathf::RoundToInt(source.y);
    const int blockWidth = Mathf::RoundToInt(source.width), blockHeight = Mathf::RoundToInt(source.height);
    // With no render target active the screen is read: the frame drawn last.
    RenderSurface* screen = target ? nullptr : RenderSurface::Current();
    if (!target && !screen) {
        // Called for its error message; the result is not used.
        ScreenCapture::ReadScreen(x, y, blockWidth, blockHeight, _readScratch);  // logs that nothing is drawn
        return;
    }
    const int sourceWidth = target ? target->width() : screen->width();
    const int sourceHeight = target ? target->height() : screen->height();
    // Both ends are checked before anything is copied, because the loop below works on raw
    // pointers and iterators.
    if (blockWidth < 0 || blockHeight < 0 || x < 0 || y < 0 || x + blockWidth > sourceWidth ||
        y + blockHeight > sourceHeight || destX < 0 || destY < 0 || destX + blockWidth > _width ||
        destY + blockHeight > _height) {
        Console::LogError("Texture2D.ReadPixels: the block lies outside the render target or the texture.");
        return;
    }
    const Color32* from = nullptr;
    // A render target is read in place, so its rows are its full width apart: in one 320 wide, a
    // block at (10, 2) starts at 2 * 320 + 10 = 650 and its next row at 970. The screen block
    // arrives packed in _readScratch, so there the step becomes blockWidth.
    int fromWidth = sourceWidth;
    if (target) {
        from = target->pixels().data() + static_cast<std::ptrdiff_t>(y * sourceWidth + x);
    } else {
        if (!ScreenCapture::ReadScreen(x, y, blockWidth, blockHeight, _readScratch)) return;
        from = _readScratch.data();
        fromWidth = blockWidth;
    }
    for (int row = 0; row < blockHeight; ++row) {
        const Color32* begin = from + static_cast<std::ptrdiff_t>(row * fromWidth);
        std::copy(begin, begin + blockWidth,
                  _pixels.begin() + static_cast<std::ptrdiff_t>((destY + row) * _width + destX));
    }
}

// With makeNoLongerReadable the pixels are gone for good: SetReadable(true) brings back a cleared
// array, not the old picture.
void Texture2D::Apply(bool /*updateMipmaps*/, bool makeNoLongerReadable) {
    ++_updateCount;
    if (makeNoLongerReadable) {
        _readable = false;
        _pixels.clear();
    }
}

bool Texture2D::Resize(int width, int height) { return Resize(width, height, _format, _mipChain); }

bool Texture2D::Resize(int width, int height, TextureFormat format, bool mipChain) {
    if (width <= 0 || height <= 0) {
        Console::LogError("Texture2D.Resize needs a positive width and height.");
        return false;
    }
    _width = width;
    _height = height;
    _format = format;
    _mipChain = mipChain;
    // The old picture is neither scaled nor kept. An unreadable texture takes the new size with
    // its array still empty.
    if (_readable) _pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), Color32(0, 0, 0, 0));
    return true;
}

// Takes over the array without copying and makes the texture readable, whatever it was before. The
// move comes after the checks, so on failure the caller still has its pixels. Format and mip
// setting stay as they were.
bool Texture2D::TakePixels(int width, int height, std::vector<Color32>&& pixels) {
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        Console::LogError("Texture2D.TakePixels: the pixels do not match the size.");
        return false;
    }
    _width = width;
    _height = height;
    _readable = true;
    _pixels = std::move(pixels);
    return true;
}

void Texture2D::Compress(bool /*highQuality*/) { _compressed = true; }

} // namespace engine
