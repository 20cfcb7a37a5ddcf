#include "engine/render/DrawBatch.h"

#include <tuple>

namespace engine {

BlendMode BlendModeFromShaderName(std::string_view shaderName) {
    if (shaderName.find("Additive") != std::string_view::npos) return BlendMode::Additive;
    if (shaderName.find("Multiply") != std::string_view::npos) return BlendMode::Multiply;
    if (shaderName.find("Premultiplied") != std::string_view::npos) return BlendMode::Premultiplied;
    return BlendMode::Alpha;
}

bool DrawsBefore(const DrawSortKey& a, const DrawSortKey& b) {
    // Farther along the view axis draws first, so the nearer one ends on top.
    return std::tuple(a.sortingLayerValue, a.sortingOrder, -a.viewDepth, a.creationOrder) <
           std::tuple(b.sortingLayerValue, b.sortingOrder, -b.viewDepth, b.creationOrder);
}

void DrawBatch::Clear() {
    vertices.clear();
    indices.clear();
}

void DrawBatch::AddQuad(const Vector3 (&corners)[4], const Vector2 (&uvs)[4], Color32 color) {
    const auto first = static_cast<std::uint32_t>(vertices.size());
    for (int i = 0; i < 4; ++i) vertices.push_back(DrawVertex{corners[i], uvs[i], color});
    for (std::uint32_t index : {0u, 1u, 2u, 2u, 3u, 0u}) indices.push_back(first + index);
}

} // namespace engine
