/*
 * Builds the mesh of a ring or arc from the current field values each time the graphic is
 * populated. The setters only store a bounded value and mark the vertices dirty; the geometry is
 * worked out later, when OnPopulateMesh calls DrawCircle, which places its points through
 * CreateVertex.
 */
#include "framework/presentation/UIShape.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Color32.h"
#include "engine/ui/RectTransform.h"

namespace Kivo {

void UIShape::SetSegments(int newSegments) {
    segments = std::clamp(newSegments, kMinSegments, kMaxSegments);
    SetVerticesDirty();
}

void UIShape::SetFillPercent(float amount) {
    fillPercent = std::clamp(amount, 0.0f, 1.0f);
    SetVerticesDirty();
}

void UIShape::SetThickness(float thick) {
    thickness = thick <= 0.0f ? 0.0f : thick;
    SetVerticesDirty();
}

// fmod keeps the sign of the angle: 725 is stored as 5 and -450 as -90.
void UIShape::SetRotation(float angle) {
    rotationAngle = std::fmod(angle, 360.0f);
    SetVerticesDirty();
}

void UIShape::OnPopulateMesh(engine::VertexHelper& vh) {
    vh.Clear();
    DrawCircle(vh);
}

void UIShape::DrawCircle(engine::VertexHelper& vh) {
    vh.Clear();
    const float radius = rectTransform()->rect().width * 0.5f;
    // Segments written as data skip the setter: hold them to its range here
    // too, or a count of 0 would divide by zero.
    const int sides = std::clamp(segments, kMinSegments, kMaxSegments);
    // The cap is written back to the field, so a triangle's thickness stays at 50 or less even
    // after more segments are set.
    if (sides <= 3) {
        thickness = std::min(thickness, 50.0f);
    }
    float step = 2.0f * std::numbers::pi_v<float> / static_cast<float>(sides);
    if (isClockwise) step = -step;
    // The fill is rounded up to whole sides: 0.5 of 5 sides gives 2.5, so 3 quads are drawn. A
    // fill of 0 gives no quads.
    const int count = static_cast<int>(std::ceil(fillPercent * static_cast<float>(sides)));
    const float start = rotationAngle * std::numbers::pi_v<float> / 180.0f;
    const float inner = radius - thickness;

    std::vector<engine::UIVertex> vertices;
    for (int i = 0; i <= count; ++i) {
        const float angle = step * static_cast<float>(i) + start;
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        vertices.push_back(CreateVertex(engine::Vector2(radius * c, radius * s), color()));
        vertices.push_back(CreateVertex(engine::Vector2(inner * c, inner * s), color()));
    }
    std::vector<int> indices;
    // Even indices are outer points and odd ones inner, so each quad joins pair i, i+1 to the next
    // pair i+2, i+3. The count + 1 pairs pushed above keep i+3 in range on the last quad.
    for (int i = 0; i < 2 * count; i += 2) {
        indices.insert(indices.end(), {i, i + 1, i + 3, i, i + 3, i + 2});
    }
    vh.AddUIVertexStream(vertices, indices);
}

engine::UIVertex UIShape::CreateVertex(engine::Vector2 position, engine::Color color) const {
    const engine::Rect rect = rectTransform()->rect();
    engine::UIVertex vertex = engine::UIVertex::simpleVert();
    vertex.position = engine::Vector3(position.x, position.y, 0.0f);
    vertex.color = engine::Color32(color);
    vertex.uv0 = engine::Vector4(position.x / rect.width, position.y / rect.height, 0.0f, 0.0f);
    return vertex;
}

} // namespace Kivo
