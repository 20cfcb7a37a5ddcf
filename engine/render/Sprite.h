#pragma once

#include <memory>
#include <string>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Texture2D.h"

namespace engine {

// A region of a texture drawn as a picture: its rect in texture pixels, a
// pivot (normalised inside the rect), the pixels per world unit and a
// nine-slice border (left, bottom, right, top in pixels). Sprites are shared
// through std::shared_ptr.
class Sprite {
public:
    Sprite() = default;

    // A sprite over `rect` of the texture. A null texture gives a sprite of
    // the rect's size with no pixels (the UI draws it white).
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect,
                                          Vector2 pivot = Vector2(0.5f, 0.5f), float pixelsPerUnit = 100.0f,
                                          Vector4 border = Vector4::zero);
    // A sprite covering the whole texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Vector2 pivot = Vector2(0.5f, 0.5f),
                                          float pixelsPerUnit = 100.0f);

    std::string name;
    std::shared_ptr<Texture2D> texture;
    Rect rect;                               // in texture pixels
    Vector2 pivot{0.5f, 0.5f};               // normalised in the rect
    float pixelsPerUnit = 100.0f;
    Vector4 border = Vector4::zero;          // left, bottom, right, top
    bool packed = false;

    // The rect as normalised texture coordinates: (uMin, vMin, uMax, vMax).
    Vector4 outerUV() const;
    // The inner rect left by the border, normalised the same way.
    Vector4 innerUV() const;
    // The rect's size in pixels.
    Vector2 size() const { return rect.size(); }
    // The pivot in pixels from the rect's bottom-left corner.
    Vector2 pivotPixels() const { return Vector2(pivot.x * rect.width, pivot.y * rect.height); }
    // The sprite's extent in world units.
    Vector2 worldSize() const;
};

} // namespace engine
