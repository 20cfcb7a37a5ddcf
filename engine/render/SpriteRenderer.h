#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class SpriteDrawMode {
    Simple = 0,  // the sprite at its own size
    Sliced = 1,  // nine slices stretched to `size`, the border kept
};

// Draws a sprite in the scene, pivot at the transform's origin, tinted by
// `color`, optionally mirrored, and optionally inside or outside sprite masks.
class SpriteRenderer : public Renderer {
    ENGINE_OBJECT(SpriteRenderer, Renderer, "engine", 0)

public:
    SpriteRenderer() = default;
    SpriteRenderer(const SpriteRenderer& other) = default;

    const std::shared_ptr<Sprite>& sprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { _sprite = std::move(sprite); }
    Color color() const { return _color; }
    void SetColor(Color color) { _color = color; }
    bool flipX() const { return _flipX; }
    void SetFlipX(bool flip) { _flipX = flip; }
    bool flipY() const { return _flipY; }
    void SetFlipY(bool flip) { _flipY = flip; }

    SpriteDrawMode drawMode() const { return _drawMode; }
    void SetDrawMode(SpriteDrawMode mode) { _drawMode = mode; }
    // The drawn size in world units in sliced mode; in simple mode, the sprite's own.
    Vector2 size() const;
    void SetSize(Vector2 size) { _size = size; }

    SpriteMaskInteraction maskInteraction() const { return _maskInteraction; }
    void SetMaskInteraction(SpriteMaskInteraction interaction) { _maskInteraction = interaction; }

    Bounds bounds() const override;
    void AppendBatches(DrawBatchList& out) const override;

private:
    struct Quad {
        Vector2 min, max;      // local, world units
        Vector2 uvMin, uvMax;  // texture coordinates
    };
    // The quads in local space: one in simple mode, up to nine when sliced.
    struct QuadList {
        std::array<Quad, 9> quads;
        std::size_t count = 0;
        void push_back(const Quad& quad) { quads[count++] = quad; }
        bool empty() const { return count == 0; }
        const Quad& front() const { return quads[0]; }
        Quad* begin() { return quads.data(); }
        Quad* end() { return quads.data() + count; }
        const Quad* begin() const { return quads.data(); }
        const Quad* end() const { return quads.data() + count; }
    };
    QuadList LocalQuads() const;

    std::shared_ptr<Sprite> _sprite;
    Color _color = Color(1.0f, 1.0f, 1.0f, 1.0f);
    bool _flipX = false;
    bool _flipY = false;
    SpriteDrawMode _drawMode = SpriteDrawMode::Simple;
    Vector2 _size = Vector2(1.0f, 1.0f);
    SpriteMaskInteraction _maskInteraction = SpriteMaskInteraction::None;
};

} // namespace engine
