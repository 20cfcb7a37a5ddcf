/*
 * Turns the posed quads into canvas geometry, four vertices and two triangles per quad. One scale
 * and one offset, taken from the setup box and the rect, apply to the whole skeleton, so the parts
 * keep their places relative to each other.
 */
#include "engine/skeleton/UISkeleton.h"

#include <algorithm>

#include "engine/math/Color32.h"

namespace engine {

UISkeleton::UISkeleton() { _raycastTarget = false; }

std::shared_ptr<Texture2D> UISkeleton::mainTexture() const {
    for (const SkeletonQuad& quad : _instance.quads())
        if (quad.sprite && quad.sprite->texture) return quad.sprite->texture;
    return Graphic::mainTexture();
}

void UISkeleton::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    const SkeletonData* data = _instance.data();
    if (!data || _instance.quads().empty()) return;
    const Rect rect = GetPixelAdjustedRect();
    const Rect box = data->setupBounds();
    if (box.width <= 0.0f || box.height <= 0.0f) return;
    // The smaller ratio lets both sides fit: a 200 by 100 box in a 100 by 100 rect gets min(0.5,
    // 1) = 0.5 and is drawn 100 by 50.
    const float scale = std::min(rect.width / box.width, rect.height / box.height);
    const Vector2 offset = rect.center() - box.center() * scale;
    for (const SkeletonQuad& quad : _instance.quads()) {
        const Color32 tint(quad.color * color());
        const int first = vh.currentVertCount();
        for (int i = 0; i < 4; ++i) {
            const Vector2 p = quad.corners[i] * scale + offset;
            vh.AddVert(Vector3(p.x, p.y, 0.0f), tint, Vector4(quad.uvs[i].x, quad.uvs[i].y, 0.0f, 0.0f));
        }
        vh.AddTriangle(first, first + 1, first + 2);
        vh.AddTriangle(first + 2, first + 3, first);
    }
}

} // namespace engine
