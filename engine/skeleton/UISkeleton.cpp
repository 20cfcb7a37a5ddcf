#include "engine/skeleton/UISkeleton.h"

#include <algorithm>

#include "engine/math/Color32.h"

namespace engine {

UISkeleton::UISkeleton() { _raycastTarget = false; }

void UISkeleton::SetSkeletonDataPath(std::string path) {
    _instance.skeletonDataPath = std::move(path);
    _instance.Discard();
    // A component already awake shows the new rig at once; one being set up
    // builds it when it wakes, with the rest of its settings.
    if (HasAwoken()) skeleton();
}

Skeleton* UISkeleton::skeleton() {
    if (_instance.EnsureBuilt()) SetAllDirty();
    return _instance.skeleton();
}

SkeletonAnimator* UISkeleton::animator() {
    skeleton();
    return _instance.animator();
}

void UISkeleton::Awake() {
    MaskableGraphic::Awake();
    skeleton();
}

void UISkeleton::Update() {
    if (_instance.Advance()) SetVerticesDirty();
}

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
