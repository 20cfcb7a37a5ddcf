#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/UIVertex.h"
#include "engine/ui/VertexHelper.h"

namespace Kivo {

// A UI graphic that draws a ring, or an arc of one, as a strip of quads
// between an outer circle (half the rect's width) and an inner one
// `thickness` closer to the centre: a regular polygon of `segments` sides,
// cut to `fillPercent` of the way round, growing clockwise or not from
// `rotationAngle` degrees.
class UIShape : public engine::MaskableGraphic {
    ENGINE_OBJECT(UIShape, engine::MaskableGraphic, "Kivo", 0)

public:
    static constexpr int kMinSegments = 3;
    static constexpr int kMaxSegments = 100;

    UIShape() = default;
    UIShape(const UIShape& other) = default;

    int segments = 6;
    float fillPercent = 1.0f;
    bool isClockwise = true;
    float thickness = 5.0f;
    // Degrees.
    float rotationAngle = 0.0f;

    // Each stores its value clamped and has the mesh rebuilt.
    void SetSegments(int newSegments);
    void SetFillPercent(float amount);
    void SetThickness(float thick);
    void SetRotation(float angle);

protected:
    void OnPopulateMesh(engine::VertexHelper& vh) override;

private:
    void DrawCircle(engine::VertexHelper& vh);
    engine::UIVertex CreateVertex(engine::Vector2 position, engine::Color color) const;
};

} // namespace Kivo
