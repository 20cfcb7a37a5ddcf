/*
 * Places the skeleton's quads in the world, once for the bounds and once for the draw batches.
 * Both go through ToWorld, so they agree on size and position. No world positions are kept between
 * calls, so a moved transform needs no rebuild here.
 */
#include "engine/skeleton/WorldSkeleton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

Vector3 WorldSkeleton::ToWorld(Vector2 skeletonPoint) const {
    const SkeletonData* data = _instance.data();
    const float unitsPerWorld = data ? data->pixelsPerUnit() : 100.0f;
    return transform()->TransformPoint(Vector3(skeletonPoint.x / unitsPerWorld, skeletonPoint.y / unitsPerWorld, 0.0f));
}

Bounds WorldSkeleton::bounds() const {
    const std::vector<SkeletonQuad>& quads = _instance.quads();
    if (quads.empty()) return Bounds(transform()->position(), Vector3::zero);
    // Starting from a real corner keeps the world origin from stretching the box.
    Bounds box(ToWorld(quads.front().corners[0]), Vector3::zero);
    for (const SkeletonQuad& quad : quads)
        for (const Vector2& corner : quad.corners) box.Encapsulate(ToWorld(corner));
    return box;
}

void WorldSkeleton::AppendBatches(DrawBatchList& out) const {
    const Color tint = sharedMaterial() ? sharedMaterial()->color() : Color::white;
    DrawBatch* batch = nullptr;
    for (const SkeletonQuad& quad : _instance.quads()) {
        const std::shared_ptr<Texture2D>& texture = quad.sprite ? quad.sprite->texture : nullptr;
        // Consecutive attachments on one atlas page share a batch; the draw
        // order of the slots is kept.
        if (!batch || batch->texture != texture) {
            // The pointer is replaced at each Add, so an earlier batch is not touched once the
            // list has grown. Pages A, A, B, A give three batches.
            batch = &out.Add();
            batch->texture = texture;
            batch->blend = blendMode();
        }
        const Vector3 corners[4] = {ToWorld(quad.corners[0]), ToWorld(quad.corners[1]), ToWorld(quad.corners[2]),
                                    ToWorld(quad.corners[3])};
        batch->AddQuad(corners, quad.uvs, Color32(quad.color * tint));
    }
}

} // namespace engine
