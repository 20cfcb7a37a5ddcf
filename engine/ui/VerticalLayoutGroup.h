/*
 * Sends the four layout passes to the shared base code, with axis 0 for width and 1 for height;
 * the constant true says that the children stack vertically.
 */
#pragma once

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

// Children stacked top to bottom (bottom to top with reverseArrangement).
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    ENGINE_OBJECT(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup, "engine", 0)

public:
    VerticalLayoutGroup() = default;
    VerticalLayoutGroup(const VerticalLayoutGroup& other) = default;

    void CalculateLayoutInputHorizontal() override {
        // Runs in the horizontal pass alone, ahead of the axis calculation, so the vertical pass
        // relies on the horizontal one having gone first.
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, true);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

} // namespace engine
