/*
 * Places children on a circle in two passes per axis: the calculate pass derives the angle step
 * and radii from the group's size, and the set pass turns them into child positions.
 */
#include "flumo/ui/UICircularLayoutGroupUI.h"

#include <cmath>

#include "engine/core/EnumRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

ENGINE_ENUM(Flumo::UICircularLayoutGroupUI::Axis, "UICircularLayoutGroupUI.Axis", "Flumo",
            {{"X", Flumo::UICircularLayoutGroupUI::Axis::X}, {"Y", Flumo::UICircularLayoutGroupUI::Axis::Y}});

namespace Flumo {

void UICircularLayoutGroupUI::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalculateLayout(Axis::X);
}

void UICircularLayoutGroupUI::CalculateLayoutInputVertical() { CalculateLayout(Axis::Y); }

void UICircularLayoutGroupUI::SetLayoutHorizontal() { SetLayout(Axis::X); }

void UICircularLayoutGroupUI::SetLayoutVertical() { SetLayout(Axis::Y); }

// The radii fields are shared by both axes, so an axis must be set before the other one is
// calculated, or it would use the wrong size.
void UICircularLayoutGroupUI::CalculateLayout(Axis axis) {
    // With no children the angle is infinite; nothing is placed then.
    _angle = 360.0f / static_cast<float>(_rectChildren.size()) * 0.017453292f;
    const engine::Rect rect = rectTransform()->rect();
    _containerRadius = 0.5f * (axis == Axis::X ? rect.width : rect.height);
    _radiusPadded = _containerRadius - containerPadding - childRadius;
}

void UICircularLayoutGroupUI::SetLayout(Axis axis) {
    const int axisIndex = static_cast<int>(axis);
    for (size_t i = 0; i < _rectChildren.size(); ++i) {
        // A quarter turn back puts child 0 at the top.
        const float theta = _angle * static_cast<float>(i) - 1.5707964f;
        const float along = axis == Axis::X ? std::cos(theta) : std::sin(theta);
        // The position is the child's near edge, hence the last subtraction. With a 200 wide
        // group, childRadius 30 and padding 1, the radii are 100 and 69; child 0 gets x 70 and y
        // 1.
        const float position = along * _radiusPadded + _containerRadius - childRadius;
        SetChildAlongAxis(_rectChildren[i], axisIndex, position, 2.0f * childRadius);
    }
}

} // namespace Flumo
