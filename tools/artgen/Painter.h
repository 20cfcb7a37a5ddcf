#pragma once

// Draws one sprite of a manifest into its own RGBA8 picture: the shape as a
// signed distance (so edges are anti-aliased the same on every run), its fill
// and outline, then its label set in the bold face of the font folder.

#include <string>

#include "engine/platform/ImageCodec.h"
#include "engine/text/Font.h"
#include "tools/artgen/Manifest.h"

namespace artgen {

// The picture has the sprite's size, rows from the top down, straight alpha.
// False with the reason in `error` (a glyph the face lacks).
bool PaintSprite(const SpriteSpec& sprite, const engine::Font& font, engine::PixelImage& picture, std::string& error);

} // namespace artgen
