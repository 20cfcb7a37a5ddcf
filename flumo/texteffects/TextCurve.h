#pragma once

#include <vector>

#include "engine/core/Transient.h"
#include "engine/math/AnimationCurve.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/UIVertex.h"

namespace Flumo {

// Bends the graphic along a curve over its width: the curve, read from the
// left edge (0) to the right edge (1), lifts the quads by its value times the
// power. Either each glyph moves as a whole or every vertex follows the curve.
class TextCurve : public engine::BaseMeshEffect {
    ENGINE_OBJECT(TextCurve, engine::BaseMeshEffect, "Flumo", 0)

public:
    TextCurve() = default;
    TextCurve(const TextCurve& other) = default;

    engine::AnimationCurve _animationCurve;
    float _power = 10.0f;
    // Move each glyph by the curve at its centre instead of bending it.
    bool _isEachText = false;

    void ModifyMesh(engine::VertexHelper& vh) override;

private:
    engine::Transient<std::vector<engine::UIVertex>> _vertexList;
};

} // namespace Flumo
