/*
 * Reads a graphic's mesh as a triangle stream, measures its horizontal extent, raises the vertices
 * by the curve and writes the stream back. Six vertices form one quad, and _vertexList is a buffer
 * refilled on each call.
 */
#include "flumo/texteffects/TextCurve.h"

#include <algorithm>

namespace Flumo {

void TextCurve::ModifyMesh(engine::VertexHelper& vh) {
    if (!IsActive()) return;
    std::vector<engine::UIVertex>& stream = _vertexList.get();
    stream.clear();
    vh.GetUIVertexStream(stream);
    const size_t quadEnd = stream.size() - stream.size() % 6;
    if (quadEnd == 0) return;

    float minX = stream[0].position.x;
    float maxX = minX;
    for (const engine::UIVertex& vertex : stream) {
        minX = std::min(minX, vertex.position.x);
        maxX = std::max(maxX, vertex.position.x);
    }
    const auto along = [&](float x) {
        // Without any width the division would be by zero, so the curve's start is used.
        if (minX == maxX) return 0.0f;
        return std::clamp((x - minX) / (maxX - minX), 0.0f, 1.0f);
    };

    for (size_t q = 0; q < quadEnd; q += 6) {
        if (_isEachText) {
            // For an upright quad the mean is its centre: from x 10 to 20 the six values sum to
            // 90, giving 15.
            float sum = 0.0f;
            for (size_t i = 0; i < 6; ++i) sum += stream[q + i].position.x;
            const float lift = _animationCurve.Evaluate(along(sum / 6.0f)) * _power;
            for (size_t i = 0; i < 6; ++i) stream[q + i].position.y += lift;
        } else {
            for (size_t i = 0; i < 6; ++i) {
                engine::UIVertex& vertex = stream[q + i];
                vertex.position.y += _animationCurve.Evaluate(along(vertex.position.x)) * _power;
            }
        }
    }
    vh.Clear();
    vh.AddUIVertexTriangleStream(stream);
}

} // namespace Flumo
