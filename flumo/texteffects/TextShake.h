#pragma once

#include <vector>

#include "engine/core/Transient.h"
#include "engine/math/Vector3.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/UIVertex.h"

namespace Flumo {

// Makes every corner of every quad of the graphic jump by its own random
// offset each time the mesh is rebuilt; the rebuild is requested at most once
// per update interval (every frame with no interval).
class TextShake : public engine::BaseMeshEffect {
    ENGINE_OBJECT(TextShake, engine::BaseMeshEffect, "Flumo", 0)

public:
    TextShake() = default;
    TextShake(const TextShake& other) = default;

    // Half-width of the random offset on x and y.
    float _power = 0.0f;
    // Seconds between rebuilds; 0 or less rebuilds every frame.
    float _updateInterval = 0.0f;

    void ModifyMesh(engine::VertexHelper& vh) override;

protected:
    void Update() override;

private:
    void DrawOffset();

    engine::Transient<engine::UIVertex> _vertex;
    engine::Transient<engine::Vector3> _vector3;
    engine::Transient<engine::Vector3> _vector3Offset;
    engine::Transient<std::vector<engine::UIVertex>> _vertexList;
    engine::Transient<float> _time;
};

} // namespace Flumo
