/*
 * Keeps a process-wide pool of released render targets beside the one active target. GetTemporary
 * takes a matching target out of the pool or makes a new one, ReleaseTemporary puts it back, and a
 * runtime reset drops the pool and the active target together.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

#include "engine/base/Console.h"
#include "engine/base/RuntimeReset.h"

namespace engine {

namespace {

struct Targets {
    std::vector<std::shared_ptr<RenderTexture>> released;
    std::shared_ptr<RenderTexture> active;
};

Targets& T() {
    static Targets targets;
    return targets;
}

const RuntimeResetRegistrar kReset{[] { T() = Targets{}; }};

} // namespace

// Negative sizes become 0, which gives an empty pixel buffer; otherwise every pixel starts as
// transparent black.
RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format)
    : _width(std::max(0, width)), _height(std::max(0, height)), _depth(depth), _format(format) {
    _pixels.assign(static_cast<size_t>(_width) * static_cast<size_t>(_height), Color32(0, 0, 0, 0));
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depthBuffer,
                                                           RenderTextureFormat format,
                                                           RenderTextureReadWrite /*readWrite*/) {
    if (width <= 0 || height <= 0) {
        Console::LogError("RenderTexture.GetTemporary needs a positive width and height.");
        return nullptr;
    }
    // Every target here is 8-bit RGBA: the default format is that one.
    const RenderTextureFormat actual = format == RenderTextureFormat::Default ? RenderTextureFormat::ARGB32 : format;
    std::vector<std::shared_ptr<RenderTexture>>& released = T().released;
    const auto match = std::find_if(released.begin(), released.end(), [&](const auto& target) {
        return target->_width == width && target->_height == height && target->_depth == depthBuffer &&
               target->_format == actual;
    });
    // A reused target keeps its old pixels, while a new one starts transparent, so callers must
    // not count on a blank image.
    if (match != released.end()) {
        // Copied before the erase, which destroys the pool's own pointer.
        std::shared_ptr<RenderTexture> target = *match;
        released.erase(match);
        return target;
    }
    return std::make_shared<RenderTexture>(width, height, depthBuffer, actual);
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& target) {
    if (!target) return;
    std::vector<std::shared_ptr<RenderTexture>>& released = T().released;
    // A second release of the same target is ignored; listed twice, it could be handed to two
    // callers at once.
    if (std::find(released.begin(), released.end(), target) == released.end()) released.push_back(target);
}

std::shared_ptr<RenderTexture> RenderTexture::active() { return T().active; }

void RenderTexture::SetActive(std::shared_ptr<RenderTexture> target) { T().active = std::move(target); }

} // namespace engine
