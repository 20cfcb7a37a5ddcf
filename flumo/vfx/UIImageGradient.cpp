/*
 * Recolours a graphic's triangle stream by height, in one pass to find the vertical extent and a
 * second to set the colours.
 */
#include "flumo/vfx/UIImageGradient.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/math/Color32.h"

namespace Flumo {

void UIImageGradient::ModifyMesh(engine::VertexHelper& vh) {
    if (!IsActive()) return;
    std::vector<engine::UIVertex>& stream = _vertexList.get();
    stream.clear();
    vh.GetUIVertexStream(stream);
    if (!stream.empty()) {
        float lowest = stream.front().position.y;
        float highest = lowest;
        for (const engine::UIVertex& vertex : stream) {
            lowest = std::min(lowest, vertex.position.y);
            highest = std::max(highest, vertex.position.y);
        }
        const float height = highest - lowest;
        const engine::Color32 bottom(bottomColor);
        const engine::Color32 top(topColor);
        for (engine::UIVertex& vertex : stream) {
            // With heights from 0 to 200, a vertex at 50 gets t 0.25. The check avoids dividing by
            // zero on a flat mesh.
            const float t = height > 0.0f ? (vertex.position.y - lowest) / height : 0.0f;
            // Replaces the vertex colour, alpha included, instead of tinting it.
            vertex.color = engine::Color32::Lerp(bottom, top, t);
        }
    }
    vh.Clear();
    vh.AddUIVertexTriangleStream(stream);
}

} // namespace Flumo
