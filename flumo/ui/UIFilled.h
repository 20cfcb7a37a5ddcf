#pragma once

#include <vector>

#include "engine/core/Transient.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/UIVertex.h"

namespace Flumo {

// Cuts any graphic to a fill fraction along one axis, the way a filled
// image does: every vertex beyond the fill line is pulled onto it and the
// texture of a quad cut by the line is cropped there, so the shown part is
// never squeezed. The mesh is read as whole quads of six vertices.
class UIFilled : public engine::BaseMeshEffect {
    ENGINE_OBJECT(UIFilled, engine::BaseMeshEffect, "Flumo", 0)

public:
    // The value is the vertex component the fill runs along.
    enum class FillMethod { HORIZONTAL = 0, VERTICAL = 1 };

    UIFilled() = default;
    UIFilled(const UIFilled& other) = default;

    float FillAmount() const { return m_fillAmount; }
    // Stored clamped to 0..1; the graphic rebuilds its mesh this frame.
    void SetFillAmount(float value);

    float m_fillAmount = 1.0f;
    FillMethod m_fillMethod = FillMethod::HORIZONTAL;
    // Fill from the far end (right or top).
    bool m_isReverse = false;

    void ModifyMesh(engine::VertexHelper& vh) override;

private:
    engine::Transient<std::vector<engine::UIVertex>> m_vertexList;
};

} // namespace Flumo
