/*
 * Arranges a layout group's children in a grid of equally sized cells. Each axis has a measuring
 * step, which turns child count, constraint, padding, cell size and spacing into layout inputs,
 * and a placing step, which goes through SetCellsAlongAxis. The horizontal steps have to come
 * first: the horizontal measure calls the base class before counting _rectChildren, and the
 * flexible vertical measure reads the rect's current width. Setters mark the layout dirty only
 * when a value really changes.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <climits>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/PropertyAssign.h"

namespace engine {

namespace {

// Rounds the quotient up, less a small tolerance so that float error just above a whole number
// does not add a line: 6 over 3 gives 2, 7 over 3 gives 3, and a count of 0 gives 0.
int CeilDiv(int count, int per) { return Mathf::CeilToInt(static_cast<float>(count) / static_cast<float>(per) - 0.001f); }

} // namespace

void GridLayoutGroup::SetStartCorner(Corner corner) {
    if (AssignIfChanged(_startCorner, corner)) SetDirty();
}
void GridLayoutGroup::SetStartAxis(Axis axis) {
    if (AssignIfChanged(_startAxis, axis)) SetDirty();
}
void GridLayoutGroup::SetCellSize(Vector2 size) {
    if (size.x == _cellSize.x && size.y == _cellSize.y) return;
    _cellSize = size;
    SetDirty();
}
void GridLayoutGroup::SetSpacing(Vector2 spacing) {
    if (spacing.x == _spacing.x && spacing.y == _spacing.y) return;
    _spacing = spacing;
    SetDirty();
}
void GridLayoutGroup::SetConstraint(Constraint constraint) {
    if (AssignIfChanged(_constraint, constraint)) SetDirty();
}
void GridLayoutGroup::SetConstraintCount(int count) {
    // The count is raised to at least 1 before the comparison because it is later used as a
    // divisor; passing 0 when 1 is stored changes nothing.
    if (AssignIfChanged(_constraintCount, Mathf::Max(1, count))) SetDirty();
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(_rectChildren.size());
    int minColumns = 0;
    int preferredColumns = 0;
    if (_constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = _constraintCount;
    } else if (_constraint == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(count, _constraintCount);
    } else {
        // Without a constraint one column is the least, and the preferred shape is about square:
        // 10 children prefer 4 columns.
        minColumns = 1;
        preferredColumns = Mathf::CeilToInt(std::sqrt(static_cast<float>(count)));
    }
    const float pad = static_cast<float>(_padding.horizontal());
    // Every column brings a cell and a gap, and the last gap is taken off again: padding 10, cells
    // of 100, spacing 5 and 3 columns give 10 + 315 - 5 = 320.
    SetLayoutInputForAxis(pad + (_cellSize.x + _spacing.x) * static_cast<float>(minColumns) - _spacing.x,
                          pad + (_cellSize.x + _spacing.x) * static_cast<float>(preferredColumns) - _spacing.x, -1.0f,
                          0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(_rectChildren.size());
    int minRows = 0;
    if (_constraint == Constraint::FixedColumnCount) {
        minRows = CeilDiv(count, _constraintCount);
    } else if (_constraint == Constraint::FixedRowCount) {
        // All fixed rows are reserved here, even when there are too few children to fill them.
        minRows = _constraintCount;
    } else {
        const float width = rectTransform()->rect().width;
        // Spacing is added to the free width because n cells have only n - 1 gaps: (320 - 10 + 5)
        // / 105 gives 3 columns. The 0.001 keeps an exact fit from rounding down to 2, and at
        // least one column remains in a narrow rect.
        const int cellCountX = Mathf::Max(
            1, Mathf::FloorToInt((width - static_cast<float>(_padding.horizontal()) + _spacing.x + 0.001f) /
                                 (_cellSize.x + _spacing.x)));
        minRows = Mathf::CeilToInt(static_cast<float>(count) / static_cast<float>(cellCountX));
    }
    const float minSpace =
        static_cast<float>(_padding.vertical()) + (_cellSize.y + _spacing.y) * static_cast<float>(minRows) - _spacing.y;
    SetLayoutInputForAxis(minSpace, minSpace, -1.0f, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() { SetCellsAlongAxis(0); }
void GridLayoutGroup::SetLayoutVertical() { SetCellsAlongAxis(1); }

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const int count = static_cast<int>(_rectChildren.size());
    if (axis == 0) {
        // The horizontal pass only sizes the cells; positions need both axes.
        for (RectTransform* child : _rectChildren) {
            child->SetAnchors(Vector2(0.0f, 1.0f), Vector2(0.0f, 1.0f));
            child->SetSizeDelta(_cellSize);
        }
        return;
    }
    // Returning here also keeps the clamps below valid, as their upper bound would be 0 and their
    // lower bound 1.
    if (count == 0) return;
    const Rect r = rectTransform()->rect();
    const float width = r.width;
    const float height = r.height;

    int cellCountX = 1;
    int cellCountY = 1;
    if (_constraint == Constraint::FixedColumnCount) {
        cellCountX = _constraintCount;
        if (count > cellCountX) cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
    } else if (_constraint == Constraint::FixedRowCount) {
        cellCountY = _constraintCount;
        if (count > cellCountY) cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
    } else {
        // A step of zero or less cannot divide the width, so the column count is unbounded; it is
        // cut down to the child count below.
        cellCountX = _cellSize.x + _spacing.x <= 0.0f
                         ? INT_MAX
                         : Mathf::Max(1, Mathf::FloorToInt((width - static_cast<float>(_padding.horizontal()) +
                                                            _spacing.x + 0.001f) /
                                                           (_cellSize.x + _spacing.x)));
        cellCountY = _cellSize.y + _spacing.y <= 0.0f
                         ? INT_MAX
                         : Mathf::Max(1, Mathf::FloorToInt((height - static_cast<float>(_padding.vertical()) +
                                                            _spacing.y + 0.001f) /
                                                           (_cellSize.y + _spacing.y)));
    }

    // Relies on the numeric values of Corner: the remainder selects horizontal mirroring and the
    // quotient vertical, so 3 mirrors both.
    const int cornerX = static_cast<int>(_startCorner) % 2;
    const int cornerY = static_cast<int>(_startCorner) / 2;
    int cellsPerMainAxis = 0;
    int actualCellCountX = 0;
    int actualCellCountY = 0;
    if (_startAxis == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Limits the block to cells in use, so alignment and mirroring ignore empty columns: 2
        // children with room for 5 columns make a block 2 wide and 1 high.
        actualCellCountX = Mathf::Clamp(cellCountX, 1, count);
        actualCellCountY = Mathf::Clamp(cellCountY, 1, Mathf::CeilToInt(static_cast<float>(count) /
                                                                        static_cast<float>(cellsPerMainAxis)));
    } else {
        cellsPerMainAxis = cellCountY;
        actualCellCountY = Mathf::Clamp(cellCountY, 1, count);
        actualCellCountX = Mathf::Clamp(cellCountX, 1, Mathf::CeilToInt(static_cast<float>(count) /
                                                                        static_cast<float>(cellsPerMainAxis)));
    }

    const Vector2 requiredSpace(
        static_cast<float>(actualCellCountX) * _cellSize.x + static_cast<float>(actualCellCountX - 1) * _spacing.x,
        static_cast<float>(actualCellCountY) * _cellSize.y + static_cast<float>(actualCellCountY - 1) * _spacing.y);
    const Vector2 startOffset(GetStartOffset(0, requiredSpace.x), GetStartOffset(1, requiredSpace.y));

    for (int i = 0; i < count; ++i) {
        int positionX = 0;
        int positionY = 0;
        // The start axis fills up first. With 3 cells along it, child 5 lands at column 2, row 1
        // when horizontal, and at column 1, row 2 when vertical.
        if (_startAxis == Axis::Horizontal) {
            positionX = i % cellsPerMainAxis;
            positionY = i / cellsPerMainAxis;
        } else {
            positionX = i / cellsPerMainAxis;
            positionY = i % cellsPerMainAxis;
        }
        // Mirrors within the occupied block: of 3 columns, 0 becomes 2, so an incomplete last row
        // keeps to the starting side.
        if (cornerX == 1) positionX = actualCellCountX - 1 - positionX;
        if (cornerY == 1) positionY = actualCellCountY - 1 - positionY;
        RectTransform* child = _rectChildren[static_cast<size_t>(i)];
        SetChildAlongAxis(child, 0, startOffset.x + (_cellSize.x + _spacing.x) * static_cast<float>(positionX),
                          _cellSize.x);
        SetChildAlongAxis(child, 1, startOffset.y + (_cellSize.y + _spacing.y) * static_cast<float>(positionY),
                          _cellSize.y);
    }
}

} // namespace engine
