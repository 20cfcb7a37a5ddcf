#pragma once

#include <vector>

#include "engine/core/Transient.h"
#include "engine/math/Color.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/UIVertex.h"

namespace Flumo {

// Colours a graphic's mesh with a vertical gradient: the lowest vertices get
// bottomColor, the highest topColor, the rest in between by their height. A
// flat mesh (all vertices at one height) is all bottomColor.
class UIImageGradient : public engine::BaseMeshEffect {
    ENGINE_OBJECT(UIImageGradient, engine::BaseMeshEffect, "Flumo", 0)

public:
    UIImageGradient() = default;
    UIImageGradient(const UIImageGradient& other) = default;

    engine::Color topColor = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    engine::Color bottomColor = engine::Color(0.0f, 0.0f, 0.0f, 1.0f);

    void ModifyMesh(engine::VertexHelper& vh) override;

private:
    engine::Transient<std::vector<engine::UIVertex>> _vertexList;
};

} // namespace Flumo
