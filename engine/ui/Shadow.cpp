/*
 * Puts a shifted, recoloured copy of a graphic's mesh under the mesh itself. The setters store a
 * value and mark the graphic dirty. ModifyMesh hands its single offset to ApplyCopies, which
 * builds the larger mesh aside and then puts it in the helper.
 */
#include "engine/ui/Shadow.h"

#include <vector>


namespace engine {

void Shadow::SetEffectColor(Color color) {
    _effectColor = color;
    SetGraphicDirty();
}

void Shadow::SetEffectDistance(Vector2 distance) {
    constexpr float kMax = 600.0f;
    _effectDistance = Vector2(Mathf::Clamp(distance.x, -kMax, kMax), Mathf::Clamp(distance.y, -kMax, kMax));
    SetGraphicDirty();
}

void Shadow::SetUseGraphicAlpha(bool value) {
    _useGraphicAlpha = value;
    SetGraphicDirty();
}

void Shadow::ApplyCopies(VertexHelper& vh, const Vector2* offsets, int offsetCount) const {
    const std::vector<UIVertex> source = vh.vertices();
    const std::vector<int> sourceIndices = vh.indices();
    const int n = static_cast<int>(source.size());
    std::vector<UIVertex> vertices;
    std::vector<int> indices;
    vertices.reserve(source.size() * static_cast<size_t>(offsetCount + 1));
    indices.reserve(sourceIndices.size() * static_cast<size_t>(offsetCount + 1));
    const Color32 tint = _effectColor;
    // The pass with k equal to offsetCount adds the unshifted original last, so it draws over the
    // copies.
    for (int k = 0; k <= offsetCount; ++k) {
        const bool original = k == offsetCount;
        for (const UIVertex& v : source) {
            UIVertex copy = v;
            if (!original) {
                copy.position.x += offsets[k].x;
                copy.position.y += offsets[k].y;
                Color32 c = tint;
                // Alphas multiply on the 0 to 255 scale: 128 on 128 gives 64.
                if (_useGraphicAlpha) c.a = static_cast<std::uint8_t>((static_cast<int>(c.a) * v.color.a) / 255);
                copy.color = c;
            }
            vertices.push_back(copy);
        }
        // Indices move past the vertices of earlier passes: with 4 source vertices, index 2
        // becomes 6 in the second pass.
        for (int index : sourceIndices) indices.push_back(index + k * n);
    }
    vh.Clear();
    vh.AddUIVertexStream(vertices, indices);
}

void Shadow::ModifyMesh(VertexHelper& vh) {
    if (!IsActive() || vh.currentVertCount() == 0) return;
    const Vector2 offset = _effectDistance;
    ApplyCopies(vh, &offset, 1);
}

} // namespace engine
