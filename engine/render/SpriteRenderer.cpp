/*
 * Turns a sprite into quads and hands them to the draw list. LocalQuads does the geometry in local
 * space: it sizes the sprite, cuts it into nine slices where asked, and mirrors it. Both bounds
 * and AppendBatches start from its result and apply the transform, so the box matches what is
 * drawn. Without a sprite there are no quads, no batch is added, and the bounds are a point at the
 * transform.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <array>

#include "engine/core/EnumRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color32.h"

ENGINE_ENUM(engine::SpriteDrawMode, "SpriteDrawMode", "engine",
            {{"Simple", engine::SpriteDrawMode::Simple}, {"Sliced", engine::SpriteDrawMode::Sliced}});
ENGINE_ENUM(engine::SpriteMaskInteraction, "SpriteMaskInteraction", "engine",
            {{"None", engine::SpriteMaskInteraction::None},
             {"VisibleInsideMask", engine::SpriteMaskInteraction::VisibleInsideMask},
             {"VisibleOutsideMask", engine::SpriteMaskInteraction::VisibleOutsideMask}});

namespace engine {

namespace {

// Splits [from, to] into three spans with the given ends kept where they fit;
// ends that do not fit shrink in proportion, as a sliced sprite drawn smaller
// than its border does.
std::array<float, 4> SliceEdges(float from, float to, float startEnd, float finishEnd) {
    const float length = to - from;
    const float ends = startEnd + finishEnd;
    // With a length of 30 and ends of 24 and 24, the scale is 30 / 48 = 0.625. Both ends become 15
    // and meet in the middle, leaving the centre span empty. The second test keeps the division
    // away from zero.
    if (ends > length && ends > 0.0f) {
        const float scale = length / ends;
        startEnd *= scale;
        finishEnd *= scale;
    }
    return {from, from + startEnd, to - finishEnd, to};
}

} // namespace

Vector2 SpriteRenderer::size() const {
    if (_drawMode == SpriteDrawMode::Sliced || !_sprite) return _size;
    return _sprite->worldSize();
}

SpriteRenderer::QuadList SpriteRenderer::LocalQuads() const {
    QuadList quads;
    if (!_sprite) return quads;
    const Vector2 extent = size();
    // Puts the pivot at the local origin, which the mirroring below relies on: negating a
    // coordinate then flips about the pivot.
    const Vector2 origin(-_sprite->pivot.x * extent.x, -_sprite->pivot.y * extent.y);
    const Vector4 outer = _sprite->outerUV();

    // A sliced sprite without a border also becomes one quad, but `extent` still comes from the
    // set size, so it is stretched to it.
    if (_drawMode == SpriteDrawMode::Simple || _sprite->border == Vector4::zero) {
        quads.push_back(Quad{origin, origin + extent, Vector2(outer.x, outer.y), Vector2(outer.z, outer.w)});
    } else {
        const float ppu = _sprite->pixelsPerUnit > 0.0f ? _sprite->pixelsPerUnit : 100.0f;
        const Vector4 inner = _sprite->innerUV();
        // The border goes from pixels to world units, as the edges are: 24 pixels at 100 per unit
        // are 0.24. Its x and z are left and right, its y and w bottom and top.
        const Vector4 border = _sprite->border / ppu;
        const auto xs = SliceEdges(origin.x, origin.x + extent.x, border.x, border.z);
        const auto ys = SliceEdges(origin.y, origin.y + extent.y, border.y, border.w);
        // These edges stay fixed even when SliceEdges shrinks the ends, so a small sprite shows
        // its whole border squeezed rather than cropped.
        const std::array<float, 4> us{outer.x, inner.x, inner.z, outer.z};
        const std::array<float, 4> vs{outer.y, inner.y, inner.w, outer.w};
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                // Leaves out slices with no area, such as the side of a zero border or a centre
                // that the ends have used up. A zero or negative size therefore yields no quads
                // here.
                if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row]) continue;
                quads.push_back(Quad{Vector2(xs[column], ys[row]), Vector2(xs[column + 1], ys[row + 1]),
                                     Vector2(us[column], vs[row]), Vector2(us[column + 1], vs[row + 1])});
            }
        }
    }
    // Mirroring happens about the pivot: positions and texture coordinates
    // swap together, so the winding stays counter-clockwise.
    for (Quad& quad : quads) {
        // A quad from -0.2 to 0.8 is negated to 0.2 and -0.8, then swapped to run from -0.8 to
        // 0.2. The swap keeps min below max, and swapping the texture coordinates as well mirrors
        // the picture.
        if (_flipX) {
            quad.min.x = -quad.min.x;
            quad.max.x = -quad.max.x;
            std::swap(quad.min.x, quad.max.x);
            std::swap(quad.uvMin.x, quad.uvMax.x);
        }
        if (_flipY) {
            quad.min.y = -quad.min.y;
            quad.max.y = -quad.max.y;
            std::swap(quad.min.y, quad.max.y);
            std::swap(quad.uvMin.y, quad.uvMax.y);
        }
    }
    return quads;
}

Bounds SpriteRenderer::bounds() const {
    const Transform* t = transform();
    const QuadList quads = LocalQuads();
    if (quads.empty()) return Bounds(t->position(), Vector3::zero);
    // Starts from a real corner and not the transform's position, which may lie outside the quads.
    Bounds box(t->TransformPoint(Vector3(quads.front().min.x, quads.front().min.y, 0.0f)), Vector3::zero);
    for (const Quad& quad : quads) {
        // All four corners are transformed because under rotation any of them can be the
        // outermost.
        for (const Vector2 corner : {quad.min, quad.max, Vector2(quad.min.x, quad.max.y), Vector2(quad.max.x, quad.min.y)})
            box.Encapsulate(t->TransformPoint(Vector3(corner.x, corner.y, 0.0f)));
    }
    return box;
}

void SpriteRenderer::AppendBatches(DrawBatchList& out) const {
    const QuadList quads = LocalQuads();
    if (quads.empty()) return;
    // All slices share one batch, as they have the same texture, blend and mask settings.
    DrawBatch& batch = out.Add();
    batch.texture = _sprite->texture;
    batch.blend = blendMode();
    batch.maskInteraction = _maskInteraction;
    // A material multiplies its colour into the sprite's; without one the sprite's colour is used
    // alone.
    const Color tint = sharedMaterial() ? _color * sharedMaterial()->color() : _color;
    const Color32 color(tint);
    const Transform* t = transform();
    for (const Quad& quad : quads) {
        // Corners and texture coordinates both run lower left, lower right, upper right, upper
        // left, and must stay in step.
        const Vector3 corners[4] = {t->TransformPoint(Vector3(quad.min.x, quad.min.y, 0.0f)),
                                    t->TransformPoint(Vector3(quad.max.x, quad.min.y, 0.0f)),
                                    t->TransformPoint(Vector3(quad.max.x, quad.max.y, 0.0f)),
                                    t->TransformPoint(Vector3(quad.min.x, quad.max.y, 0.0f))};
        const Vector2 uvs[4] = {quad.uvMin, Vector2(quad.uvMax.x, quad.uvMin.y), quad.uvMax,
                                Vector2(quad.uvMin.x, quad.uvMax.y)};
        batch.AddQuad(corners, uvs, color);
    }
}

} // namespace engine
