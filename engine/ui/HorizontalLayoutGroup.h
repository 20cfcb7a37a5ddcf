/*
 * Lays children out in a row by passing isVertical as false to the shared row/column code in each
 * of the four layout passes. The width pass runs the LayoutGroup step before measuring, and
 * heights are handled as the cross axis.
 */
#pragma once

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

// Children side by side, left to right (right to left with reverseArrangement).
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    ENGINE_OBJECT(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup, "engine", 0)

public:
    HorizontalLayoutGroup() = default;
    HorizontalLayoutGroup(const HorizontalLayoutGroup& other) = default;

    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, false);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

} // namespace engine
