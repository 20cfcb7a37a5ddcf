/*
 * Turns a mask's sprite into a single textured quad that writes the mask, together with the range
 * of sort keys it applies to. WorldCorners places the sprite about its pivot for both bounds and
 * AppendBatches, so the box and the drawn quad agree. Without a sprite nothing is drawn and the
 * bounds shrink to a point at the transform.
 */
#include "engine/render/SpriteMask.h"

#include <array>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// The corners of a sprite drawn at its own size about its pivot, in world space.
std::array<Vector3, 4> WorldCorners(const Sprite& sprite, const Transform& transform) {
    const Vector2 extent = sprite.worldSize();
    // The pivot lands on the local origin: an extent of 2 x 1 with pivot (0.5, 0.5) runs from (-1,
    // -0.5) to (1, 0.5).
    const Vector2 low(-sprite.pivot.x * extent.x, -sprite.pivot.y * extent.y);
    const Vector2 high = low + extent;
    return {transform.TransformPoint(Vector3(low.x, low.y, 0.0f)), transform.TransformPoint(Vector3(high.x, low.y, 0.0f)),
            transform.TransformPoint(Vector3(high.x, high.y, 0.0f)), transform.TransformPoint(Vector3(low.x, high.y, 0.0f))};
}

} // namespace

Bounds SpriteMask::bounds() const {
    const Transform* t = transform();
    Bounds box(t->position(), Vector3::zero);
    if (!_sprite) return box;
    const std::array<Vector3, 4> corners = WorldCorners(*_sprite, *t);
    // The box restarts from a corner because the pivot may lie outside the sprite; growing it from
    // the transform's position would then take in empty space.
    box = Bounds(corners[0], Vector3::zero);
    for (const Vector3& corner : corners) box.Encapsulate(corner);
    return box;
}

void SpriteMask::AppendBatches(DrawBatchList& out) const {
    if (!_sprite) return;
    DrawBatch& batch = out.Add();
    batch.texture = _sprite->texture;
    batch.writesMask = true;
    const std::array<Vector3, 4> corners = WorldCorners(*_sprite, *transform());
    const Vector3 quad[4] = {corners[0], corners[1], corners[2], corners[3]};
    const Vector4 outer = _sprite->outerUV();
    // Same order as the corners, from the lower left counter-clockwise, so each corner gets its
    // own texture coordinate.
    const Vector2 uvs[4] = {Vector2(outer.x, outer.y), Vector2(outer.z, outer.y), Vector2(outer.z, outer.w),
                            Vector2(outer.x, outer.w)};
    // The cutoff travels in the vertex alpha: the GPU renderer keeps texels at or above it.
    const Color32 cutoff(Color(1.0f, 1.0f, 1.0f, _alphaCutoff));
    batch.AddQuad(quad, uvs, cutoff);

    constexpr int kLowest = std::numeric_limits<int>::min();
    constexpr int kHighest = std::numeric_limits<int>::max();
    if (_customRange) {
        // Only layer and order come from the settings. The last two members take opposite extremes
        // at the two ends, so that they don't narrow the range.
        batch.maskFrom = DrawSortKey{SortingLayer::GetLayerValueFromID(_backLayerID), _backOrder,
                                     std::numeric_limits<float>::infinity(), 0};
        batch.maskTo = DrawSortKey{SortingLayer::GetLayerValueFromID(_frontLayerID), _frontOrder,
                                   -std::numeric_limits<float>::infinity(), std::numeric_limits<std::uint64_t>::max()};
    } else {
        // Layer and order span the whole int range here, so the stored front and back settings
        // have no effect until the custom range is on.
        batch.maskFrom = DrawSortKey{kLowest, kLowest, std::numeric_limits<float>::infinity(), 0};
        batch.maskTo = DrawSortKey{kHighest, kHighest, -std::numeric_limits<float>::infinity(),
                                   std::numeric_limits<std::uint64_t>::max()};
    }
}

} // namespace engine
