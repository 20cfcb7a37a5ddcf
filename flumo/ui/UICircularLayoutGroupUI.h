#pragma once

#include "engine/ui/LayoutGroup.h"

namespace Flumo {

// Lays its children on a circle: child 0 at the top centre, the others
// clockwise at equal angles, each a square of side 2 * childRadius whose
// edge keeps containerPadding from the group's edge. Each axis is computed
// from its own size, so a group that is not square gives an ellipse.
class UICircularLayoutGroupUI : public engine::LayoutGroup {
    ENGINE_OBJECT(UICircularLayoutGroupUI, engine::LayoutGroup, "Flumo", 0)

public:
    enum class Axis { X = 0, Y = 1 };

    UICircularLayoutGroupUI() = default;
    UICircularLayoutGroupUI(const UICircularLayoutGroupUI& other) = default;

    // Half the side of each child.
    float childRadius = 30.0f;
    // Gap between the circle of children and the group's edge.
    float containerPadding = 1.0f;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    float angle() const { return _angle; }
    float containerRadius() const { return _containerRadius; }
    float radiusPadded() const { return _radiusPadded; }

private:
    void CalculateLayout(Axis axis);
    void SetLayout(Axis axis);

    float _angle = 0.0f;
    float _containerRadius = 0.0f;
    float _radiusPadded = 0.0f;
};

} // namespace Flumo
