#pragma once

#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace engine {

// Drawing outside the scene's renderers.
class Graphics {
public:
    // Draws the whole texture over the whole target, sampled bilinearly at
    // each target pixel's centre (edges clamp, whatever the texture's wrap
    // mode), so a smaller target gets the image scaled down. An unreadable
    // source logs an error and leaves the target as it was.
    static void Blit(const Texture2D& source, RenderTexture& target);
};

} // namespace engine
