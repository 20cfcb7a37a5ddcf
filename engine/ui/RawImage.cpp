/*
 * Draws a texture as a single quad whose texture coordinates come from uvRect. The setters ignore
 * equal values; a new texture marks vertices and material dirty, a new uvRect only the vertices,
 * which carry the coordinates.
 */
#include "engine/ui/RawImage.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

void RawImage::SetTexture(std::shared_ptr<Texture2D> texture) {
    if (_texture == texture) return;
    _texture = std::move(texture);
    SetVerticesDirty();
    SetMaterialDirty();
}

void RawImage::SetUvRect(Rect rect) {
    if (_uvRect == rect) return;
    _uvRect = rect;
    SetVerticesDirty();
}

std::shared_ptr<Texture2D> RawImage::mainTexture() const {
    if (_texture) return _texture;
    return Graphic::mainTexture();
}

void RawImage::SetNativeSize() {
    const std::shared_ptr<Texture2D> tex = mainTexture();
    if (!tex) return;
    RectTransform* rt = rectTransform();
    // A texture 256 wide with a uvRect width of 0.5 gives 128.
    const float w = std::round(static_cast<float>(tex->width()) * _uvRect.width);
    const float h = std::round(static_cast<float>(tex->height()) * _uvRect.height);
    // The anchors are brought together first, so the size delta is the whole size and not an
    // addition to a stretched one.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(Vector2(w, h));
}

void RawImage::OnPopulateMesh(VertexHelper& vh) {
    // The triangles below use fixed indices 0 to 3, so the helper must start empty.
    vh.Clear();
    const Rect r = GetPixelAdjustedRect();
    const Color32 c = _color;
    const float u0 = _uvRect.xMin(), v0 = _uvRect.yMin(), u1 = _uvRect.xMax(), v1 = _uvRect.yMax();
    vh.AddVert(Vector3(r.xMin(), r.yMin(), 0.0f), c, Vector4(u0, v0));
    vh.AddVert(Vector3(r.xMin(), r.yMax(), 0.0f), c, Vector4(u0, v1));
    vh.AddVert(Vector3(r.xMax(), r.yMax(), 0.0f), c, Vector4(u1, v1));
    vh.AddVert(Vector3(r.xMax(), r.yMin(), 0.0f), c, Vector4(u1, v0));
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
}

} // namespace engine
