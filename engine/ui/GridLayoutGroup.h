#pragma once

#include "engine/math/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in a grid of equal cells, filled from a start corner along a
// start axis. The constraint fixes the number of columns or rows; flexible
// fits as many cells per row as the width allows.
class GridLayoutGroup : public LayoutGroup {
    ENGINE_OBJECT(GridLayoutGroup, LayoutGroup, "engine", 0)

public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    GridLayoutGroup() = default;
    GridLayoutGroup(const GridLayoutGroup& other) = default;

    Corner startCorner() const { return _startCorner; }
    void SetStartCorner(Corner corner);
    Axis startAxis() const { return _startAxis; }
    void SetStartAxis(Axis axis);
    Vector2 cellSize() const { return _cellSize; }
    void SetCellSize(Vector2 size);
    Vector2 spacing() const { return _spacing; }
    void SetSpacing(Vector2 spacing);
    Constraint constraint() const { return _constraint; }
    void SetConstraint(Constraint constraint);
    int constraintCount() const { return _constraintCount; }
    // At least 1.
    void SetConstraintCount(int count);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    void SetCellsAlongAxis(int axis);

    Corner _startCorner = Corner::UpperLeft;
    Axis _startAxis = Axis::Horizontal;
    Vector2 _cellSize{100.0f, 100.0f};
    Vector2 _spacing{0.0f, 0.0f};
    Constraint _constraint = Constraint::Flexible;
    int _constraintCount = 2;
};

} // namespace engine
