#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Rect.h"

namespace engine {

enum class TextureFormat { RGBA32, RGB24, Alpha8, ARGB32 };
enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp, Mirror, MirrorOnce };

// A 2D image as the UI and sprites use it: a size, a format and, when the
// texture is readable, its RGBA8 pixels (rows from the bottom up). There is
// no GPU copy here; a renderer uploads the pixels when they change (see
// Apply and updateCount). Textures are shared through std::shared_ptr.
class Texture2D {
public:
    Texture2D() = default;
    // A readable texture of the given size, filled with transparent black.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = true);

    static std::shared_ptr<Texture2D> Create(int width, int height, TextureFormat format = TextureFormat::RGBA32,
                                             bool mipChain = true);
    // A 4 x 4 opaque white texture, the stand-in when a graphic has none.
    static std::shared_ptr<Texture2D> WhiteTexture();

    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;

    int width() const { return _width; }
    int height() const { return _height; }
    TextureFormat format() const { return _format; }
    bool mipChain() const { return _mipChain; }
    int mipmapCount() const;
    // Pixels can be read and written; false once the texture was made
    // unreadable (Apply with makeNoLongerReadable) or for a size-only texture.
    bool isReadable() const { return _readable; }
    void SetReadable(bool readable);
    bool isCompressed() const { return _compressed; }
    // How many times Apply uploaded the pixels; renderers compare it.
    int updateCount() const { return _updateCount; }

    // Out-of-range coordinates clamp to the edge (or wrap with Repeat).
    // Reading an unreadable texture logs an error and gives transparent black.
    Color GetPixel(int x, int y) const;
    Color32 GetPixel32(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    // Bilinear sample at normalised coordinates (0..1 across, v up).
    Color GetPixelBilinear(float u, float v) const;

    std::vector<Color32> GetPixels32() const;
    std::vector<Color> GetPixels() const;
    // A block of pixels, rows from the bottom up.
    std::vector<Color> GetPixels(int x, int y, int blockWidth, int blockHeight) const;
    // The array must hold width * height entries; otherwise an error line and no change.
    void SetPixels32(const std::vector<Color32>& pixels);
    void SetPixels(const std::vector<Color>& pixels);
    void SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& pixels);

    // Copies `source` (in pixels, from the bottom-left corner) of the active
    // render target into this texture with its lower-left corner at (destX,
    // destY); Apply hands the result to the renderer. With no active target
    // the screen's last frame is read (one error line when nothing is drawn
    // in this run); a block that does not lie inside both is an error line
    // and no change.
    void ReadPixels(Rect source, int destX, int destY, bool recalculateMipMaps = true);

    // Hands the pixels to the renderer.
    void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
    // New size (and format); the contents become undefined (transparent black here).
    // False with an error line for a non-positive size.
    bool Resize(int width, int height);
    bool Resize(int width, int height, TextureFormat format, bool mipChain);
    // Takes a whole new image in one go, without a copy: the size and its
    // pixels (rows from the bottom up, width * height of them); the format
    // and mip setting stay. False with an error line when they do not match.
    bool TakePixels(int width, int height, std::vector<Color32>&& pixels);
    // Marks the texture compressed (the pixels stay as they are here).
    void Compress(bool highQuality);

    // The raw RGBA8 storage (empty when not readable).
    const std::vector<Color32>& pixels() const { return _pixels; }

private:
    bool CheckReadable() const;
    int Index(int x, int y) const;

    int _width = 0;
    int _height = 0;
    TextureFormat _format = TextureFormat::RGBA32;
    bool _mipChain = true;
    bool _readable = true;
    bool _compressed = false;
    int _updateCount = 0;
    std::vector<Color32> _pixels;
    std::vector<Color32> _readScratch;  // screen read-back, kept for the next read
};

} // namespace engine
