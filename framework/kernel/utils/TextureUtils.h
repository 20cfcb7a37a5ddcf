#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Texture2D.h"

namespace Kivo {

// Splits textures for 2D scenes.
class TextureUtils : public engine::Behaviour {
    ENGINE_OBJECT(TextureUtils, engine::Behaviour, "Kivo", 0)

public:
    TextureUtils() = default;
    TextureUtils(const TextureUtils& other) = default;

    // Four new textures of half the source's width and height (rounded down),
    // bottom-left, bottom-right, top-left, top-right; an odd last column or
    // top row is left out. The source must be readable: otherwise, or when a
    // quarter would be empty, an error line and an empty list.
    std::vector<std::shared_ptr<engine::Texture2D>> SplitTexture(const engine::Texture2D& sourceTexture) const;
};

} // namespace Kivo
