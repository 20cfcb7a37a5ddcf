#pragma once

#include <memory>
#include <vector>

#include "engine/math/Color32.h"

namespace engine {

enum class RenderTextureFormat { ARGB32, Default };
enum class RenderTextureReadWrite { Default, Linear, sRGB };

// A render target: a size and its RGBA8 colour (rows from the bottom up, as
// textures keep them). Graphics::Blit draws into it; Texture2D::ReadPixels
// reads the active one back. Targets are shared through std::shared_ptr.
//
// Temporary targets come from a pool: GetTemporary hands out a released one
// of the same size and format when there is one, so a caller that resizes
// images again and again reuses the same memory.
class RenderTexture {
public:
    RenderTexture(int width, int height, int depth = 0, RenderTextureFormat format = RenderTextureFormat::ARGB32);

    // Null with an error line for a non-positive size.
    static std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depthBuffer = 0,
                                                       RenderTextureFormat format = RenderTextureFormat::Default,
                                                       RenderTextureReadWrite readWrite = RenderTextureReadWrite::Default);
    // Returns the target to the pool; its contents are undefined from then on.
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& target);

    // The target ReadPixels reads from; null when none is set.
    static std::shared_ptr<RenderTexture> active();
    static void SetActive(std::shared_ptr<RenderTexture> target);

    int width() const { return _width; }
    int height() const { return _height; }
    int depth() const { return _depth; }
    RenderTextureFormat format() const { return _format; }

    std::vector<Color32>& pixels() { return _pixels; }
    const std::vector<Color32>& pixels() const { return _pixels; }

private:
    int _width;
    int _height;
    int _depth;
    RenderTextureFormat _format;
    std::vector<Color32> _pixels;
};

} // namespace engine
