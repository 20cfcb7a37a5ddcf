/*
 * Builds sprites over a region of a texture and derives what drawing needs from them: texture
 * coordinates for the rect and for the part inside its border, and a size in world units. The
 * whole-texture Create measures the texture and hands over to the rect one. Nothing derived is
 * stored, so a change to the public fields shows in the next call.
 */
#include "engine/render/Sprite.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, Vector4 border) {
    auto sprite = std::make_shared<Sprite>();
    if (texture) sprite->name = texture->name;
    sprite->texture = std::move(texture);
    sprite->rect = rect;
    sprite->pivot = pivot;
    // Zero, negative and NaN all fail this test and become 100, so the value can be divided by.
    sprite->pixelsPerUnit = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    sprite->border = border;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Vector2 pivot, float pixelsPerUnit) {
    // The size has to be read here, before std::move below empties the pointer.
    const Rect rect = texture ? Rect(0.0f, 0.0f, static_cast<float>(texture->width()),
                                     static_cast<float>(texture->height()))
                              : Rect::zero;
    return Create(std::move(texture), rect, pivot, pixelsPerUnit);
}

Vector4 Sprite::outerUV() const {
    if (!texture || texture->width() == 0 || texture->height() == 0) return Vector4(0.0f, 0.0f, 1.0f, 1.0f);
    const float w = static_cast<float>(texture->width());
    const float h = static_cast<float>(texture->height());
    return Vector4(rect.xMin() / w, rect.yMin() / h, rect.xMax() / w, rect.yMax() / h);
}

Vector4 Sprite::innerUV() const {
    if (!texture || texture->width() == 0 || texture->height() == 0) {
        const float w = rect.width > 0.0f ? rect.width : 1.0f;
        const float h = rect.height > 0.0f ? rect.height : 1.0f;
        // A rect 96 wide with a left and right border of 24 gives 24 / 96 = 0.25 and 1 - 0.25 =
        // 0.75.
        return Vector4(border.x / w, border.y / h, 1.0f - border.z / w, 1.0f - border.w / h);
    }
    const float w = static_cast<float>(texture->width());
    const float h = static_cast<float>(texture->height());
    return Vector4((rect.xMin() + border.x) / w, (rect.yMin() + border.y) / h, (rect.xMax() - border.z) / w,
                   (rect.yMax() - border.w) / h);
}

Vector2 Sprite::worldSize() const {
    const float ppu = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    return Vector2(rect.width / ppu, rect.height / ppu);
}

} // namespace engine
