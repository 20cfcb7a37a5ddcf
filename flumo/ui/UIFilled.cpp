/*
 * Trims a mesh at a fill line each time the graphic rebuilds it. SetFillAmount stores the fraction
 * and marks the graphic dirty, and ModifyMesh then reads the triangle stream into the reused
 * m_vertexList, measures the whole mesh along the fill axis, moves the vertices beyond the line
 * and writes the stream back. Nothing is carried over from one rebuild to the next.
 */
#include "flumo/ui/UIFilled.h"

#include <algorithm>

#include "engine/core/EnumRegistry.h"
#include "engine/core/GameObject.h"

ENGINE_ENUM(Flumo::UIFilled::FillMethod, "UIFilled.FillMethod", "Flumo",
            {{"HORIZONTAL", Flumo::UIFilled::FillMethod::HORIZONTAL},
             {"VERTICAL", Flumo::UIFilled::FillMethod::VERTICAL}});

namespace Flumo {

namespace {

float Axis(const engine::Vector3& v, int axis) { return axis == 0 ? v.x : v.y; }
float Axis(const engine::Vector4& v, int axis) { return axis == 0 ? v.x : v.y; }
void SetAxis(engine::Vector3& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }
void SetAxis(engine::Vector4& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

} // namespace

void UIFilled::SetFillAmount(float value) {
    m_fillAmount = std::clamp(value, 0.0f, 1.0f);
    SetGraphicDirty();
}

void UIFilled::ModifyMesh(engine::VertexHelper& vh) {
    std::vector<engine::UIVertex>& stream = m_vertexList.get();
    stream.clear();
    vh.GetUIVertexStream(stream);
    // Only whole quads are cut; a stream without one stays as it is.
    const size_t quadEnd = stream.size() - stream.size() % 6;
    // Returning here leaves vh untouched, since it is cleared further down.
    if (quadEnd == 0) return;

    const int axis = static_cast<int>(m_fillMethod) == 0 ? 0 : 1;
    float min = Axis(stream[0].position, axis);
    float max = min;
    for (const engine::UIVertex& vertex : stream) {
        min = std::min(min, Axis(vertex.position, axis));
        max = std::max(max, Axis(vertex.position, axis));
    }
    const float start = m_isReverse ? max : min;
    const float end = m_isReverse ? min : max;
    const float length = end - start;
    // m_fillAmount is public and can be set without SetFillAmount, so it is clamped again. With x
    // from 0 to 100 and a fill of 0.25 the line is at 25; reversed, start is 100, length is -100
    // and the line is at 75.
    const float fillPos = start + length * std::clamp(m_fillAmount, 0.0f, 1.0f);

    for (size_t q = 0; q < quadEnd; q += 6) {
        float uvMin = Axis(stream[q].uv0, axis);
        float uvMax = uvMin;
        float posMin = Axis(stream[q].position, axis);
        float posMax = posMin;
        for (size_t i = q; i < q + 6; ++i) {
            uvMin = std::min(uvMin, Axis(stream[i].uv0, axis));
            uvMax = std::max(uvMax, Axis(stream[i].uv0, axis));
            posMin = std::min(posMin, Axis(stream[i].position, axis));
            posMax = std::max(posMax, Axis(stream[i].position, axis));
        }
        // The lowest uv is paired with the lowest position, so the crop counts on uv rising along
        // the axis.
        const float quadStart = m_isReverse ? posMax : posMin;
        const float quadStop = m_isReverse ? posMin : posMax;
        const float uvStart = m_isReverse ? uvMax : uvMin;
        const float uvEnd = m_isReverse ? uvMin : uvMax;
        float rate = 0.0f;
        // A quad with no extent on this axis would divide by zero; its rate stays 0.
        if (quadStart != quadStop) {
            const float ratio = (fillPos - quadStart) / (quadStop - quadStart);
            // A quad wholly beyond the line has a negative ratio and gets 0, so it collapses to
            // zero width on the line.
            rate = ratio < 0.0f ? 0.0f : std::min(ratio, 1.0f);
        }
        const float fillUv = uvStart + (uvEnd - uvStart) * rate;

        for (size_t i = q; i < q + 6; ++i) {
            engine::UIVertex& vertex = stream[i];
            const float vertexRate =
                start == end ? 0.0f : std::clamp((Axis(vertex.position, axis) - start) / length, 0.0f, 1.0f);
            // Rates are measured over the whole mesh, not the quad. In the 0 to 100 example the
            // right-hand vertices have rate 1 and move to x 25, with u 0.25 if u ran from 0 to 1.
            if (m_fillAmount < vertexRate) {
                SetAxis(vertex.position, axis, fillPos);
                SetAxis(vertex.uv0, axis, fillUv);
            }
        }
    }
    vh.Clear();
    vh.AddUIVertexTriangleStream(stream);
}

} // namespace Flumo
