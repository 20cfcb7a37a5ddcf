#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/BaseMeshEffect.h"

namespace engine {

// Draws a copy of the graphic's mesh behind it, offset by effectDistance and
// tinted with effectColor (times the vertex alpha with useGraphicAlpha).
class Shadow : public BaseMeshEffect {
    ENGINE_OBJECT(Shadow, BaseMeshEffect, "engine", 0)

public:
    Shadow() = default;
    Shadow(const Shadow& other) = default;

    Color effectColor() const { return _effectColor; }
    void SetEffectColor(Color color);
    Vector2 effectDistance() const { return _effectDistance; }
    // Each component kept within +-600.
    void SetEffectDistance(Vector2 distance);
    bool useGraphicAlpha() const { return _useGraphicAlpha; }
    void SetUseGraphicAlpha(bool value);

    void ModifyMesh(VertexHelper& vh) override;

protected:
    // Rewrites the helper as copies of its mesh at the offsets (in that
    // order, drawn first) followed by the original.
    void ApplyCopies(VertexHelper& vh, const Vector2* offsets, int offsetCount) const;

    Color _effectColor = Color(0.0f, 0.0f, 0.0f, 0.5f);
    Vector2 _effectDistance{1.0f, -1.0f};
    bool _useGraphicAlpha = true;
};

} // namespace engine
