#pragma once

// Draws one sprite of a manifest into its own RGBA8 picture: the shape as a
// signed distance (so edges are anti-aliased the same on every run), its fill
// and outline, then its label set in the bold face of the font folder.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/text/Font.h"
#include "tools/artgen/Manifest.h"

namespace artgen {

// Rows from the top down, four bytes per pixel, straight alpha.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// False with the reason in `error` (a glyph the face lacks).
bool PaintSprite(const SpriteSpec& sprite, const engine::Font& font, Picture& picture, std::string& error);

} // namespace artgen
