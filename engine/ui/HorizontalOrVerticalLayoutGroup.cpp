/*
 * Measures and places the children of a row or column, one axis at a time. CalcAlongAxis combines
 * the children's sizes into group totals and hands them to SetLayoutInputForAxis;
 * SetChildrenAlongAxis later reads totals back and turns the rect's real size into child
 * positions. The two share a per-axis memo of child sizes, which counts only within the rebuild
 * that filled it, so measuring has to come before placing on each axis. The setters mark the group
 * dirty only when a value really changes.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/ui/LayoutComponents.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/PropertyAssign.h"

namespace engine {


void HorizontalOrVerticalLayoutGroup::SetSpacing(float value) {
    if (AssignIfChanged(_spacing, value)) SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildForceExpandWidth(bool value) {
    if (AssignIfChanged(_childForceExpandWidth, value)) SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildForceExpandHeight(bool value) {
    if (AssignIfChanged(_childForceExpandHeight, value)) SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildControlWidth(bool value) {
    if (AssignIfChanged(_childControlWidth, value)) SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildControlHeight(bool value) {
    if (AssignIfChanged(_childControlHeight, value)) SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildScaleWidth(bool value) {
    if (AssignIfChanged(_childScaleWidth, value)) SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildScaleHeight(bool value) {
    if (AssignIfChanged(_childScaleHeight, value)) SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetReverseArrangement(bool value) {
    if (AssignIfChanged(_reverseArrangement, value)) SetDirty();
}

namespace {

// Raises flexible to at least 1 and keeps a larger value, so a child with flexible 3 still takes
// three shares next to a forced child with 1.
LayoutSizes WithForceExpand(LayoutSizes sizes, bool childForceExpand) {
    if (childForceExpand) sizes.flexible = Mathf::Max(sizes.flexible, 1.0f);
    return sizes;
}

// Min and preferred are both the current size, so the slot of an uncontrolled child never shrinks
// below it. Force expand may still widen the slot, but not the child.
LayoutSizes OwnSizes(const RectTransform* child, int axis) {
    const float size = child->sizeDelta()[axis];
    return {size, size, 0.0f};
}

} // namespace

LayoutSizes HorizontalOrVerticalLayoutGroup::GetChildSizes(size_t index, int axis, bool controlSize,
                                                           bool childForceExpand) const {
    const ChildSizesMemo& memo = _childSizes[axis];
    const std::uint64_t rebuild = LayoutComponents::CurrentRebuild();
    // The memo is indexed by child, so the count must still match. Rebuild 0 means no memo, and
    // uncontrolled sizes are read directly; in those cases the child is measured again.
    if (controlSize && rebuild != 0 && memo.rebuild == rebuild && memo.sizes.size() == _rectChildren.size())
        return WithForceExpand(memo.sizes[index], childForceExpand);
    const RectTransform* child = _rectChildren[index];
    return WithForceExpand(controlSize ? LayoutUtility::GetSizes(child, axis) : OwnSizes(child, axis),
                           childForceExpand);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding = static_cast<float>(axis == 0 ? _padding.horizontal() : _padding.vertical());
    const bool controlSize = axis == 0 ? _childControlWidth : _childControlHeight;
    const bool useScale = axis == 0 ? _childScaleWidth : _childScaleHeight;
    const bool childForceExpand = axis == 0 ? _childForceExpandWidth : _childForceExpandHeight;

    float totalMin = combinedPadding;
    float totalPreferred = combinedPadding;
    float totalFlexible = 0.0f;
    // Across the stacking direction the largest child decides; along it they add up.
    const bool alongOtherAxis = isVertical != (axis == 1);
    const size_t count = _rectChildren.size();
    ChildSizesMemo& memo = _childSizes[axis];
    memo.sizes.clear();
    // Stamping 0 marks the memo as unused, both outside a rebuild and when the children keep their
    // own sizes.
    memo.rebuild = controlSize ? LayoutComponents::CurrentRebuild() : 0;
    for (RectTransform* child : _rectChildren) {
        LayoutSizes sizes = controlSize ? LayoutUtility::GetSizes(child, axis) : OwnSizes(child, axis);
        // Stored before force expand and scale are applied, because GetChildSizes adds the first
        // and SetChildrenAlongAxis the second; storing later would apply the scale twice.
        if (memo.rebuild != 0) memo.sizes.push_back(sizes);
        sizes = WithForceExpand(sizes, childForceExpand);
        if (useScale) {
            const float scale = child->localScale()[axis];
            sizes.min *= scale;
            sizes.preferred *= scale;
            sizes.flexible *= scale;
        }
        if (alongOtherAxis) {
            // Padding is added per child because the total already starts at the padding. With
            // padding 20 and minimums 50 and 80 the total goes 20, 70, 100.
            totalMin = Mathf::Max(sizes.min + combinedPadding, totalMin);
            totalPreferred = Mathf::Max(sizes.preferred + combinedPadding, totalPreferred);
            totalFlexible = Mathf::Max(sizes.flexible, totalFlexible);
        } else {
            totalMin += sizes.min + _spacing;
            totalPreferred += sizes.preferred + _spacing;
            totalFlexible += sizes.flexible;
        }
    }
    // The loop added spacing after every child, so one is taken back. Padding 10, three children
    // of 50 and spacing 5 give 10 + 165 - 5 = 170. An empty group keeps just its padding.
    if (!alongOtherAxis && count > 0) {
        totalMin -= _spacing;
        totalPreferred -= _spacing;
    }
    // A child may report a minimum above its preferred size; the group's preferred total must not
    // fall below its minimum.
    totalPreferred = Mathf::Max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const Rect r = rectTransform()->rect();
    const float size = axis == 0 ? r.width : r.height;
    const bool controlSize = axis == 0 ? _childControlWidth : _childControlHeight;
    const bool useScale = axis == 0 ? _childScaleWidth : _childScaleHeight;
    const bool childForceExpand = axis == 0 ? _childForceExpandWidth : _childForceExpandHeight;
    const float alignmentOnAxis = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical != (axis == 1);
    const int count = static_cast<int>(_rectChildren.size());

    if (alongOtherAxis) {
        const float innerSize = size - static_cast<float>(axis == 0 ? _padding.horizontal() : _padding.vertical());
        for (size_t i = 0; i < _rectChildren.size(); ++i) {
            RectTransform* child = _rectChildren[i];
            const LayoutSizes sizes = GetChildSizes(i, axis, controlSize, childForceExpand);
            const float scale = useScale ? child->localScale()[axis] : 1.0f;
            // A flexible child may fill the inner size, others stop at preferred. With inner size
            // 180, min 50 and preferred 100, the slot is 100, or 180 when flexible. A minimum
            // above the inner size wins and the child overflows.
            const float requiredSpace =
                Mathf::Clamp(innerSize, sizes.min, sizes.flexible > 0.0f ? size : sizes.preferred);
            const float startOffset = GetStartOffset(axis, requiredSpace * scale);
            if (controlSize) {
                SetChildAlongAxisWithScale(child, axis, startOffset, requiredSpace, scale);
            } else {
                // The child keeps its size and is aligned inside its slot: slot 180, child 100 and
                // alignment 0.5 give an offset of 40.
                const float offsetInCell = (requiredSpace - child->sizeDelta()[axis]) * alignmentOnAxis;
                SetChildAlongAxisWithScale(child, axis, startOffset + offsetInCell, scale);
            }
        }
        return;
    }

    float pos = static_cast<float>(axis == 0 ? _padding.left : _padding.top);
    float itemFlexibleMultiplier = 0.0f;
    // Space beyond preferred goes to flexible children in proportion: size 400, preferred 300 and
    // flexible 1 and 3 give a multiplier of 25, so they gain 25 and 75. With nothing flexible the
    // whole row or column is shifted by the alignment instead.
    const float surplusSpace = size - GetTotalPreferredSize(axis);
    if (surplusSpace > 0.0f) {
        if (GetTotalFlexibleSize(axis) == 0.0f)
            pos = GetStartOffset(axis, GetTotalPreferredSize(axis) -
                                           static_cast<float>(axis == 0 ? _padding.horizontal() : _padding.vertical()));
        else if (GetTotalFlexibleSize(axis) > 0.0f)
            itemFlexibleMultiplier = surplusSpace / GetTotalFlexibleSize(axis);
    }
    // Below the preferred total, all children sit at the same fraction between min and preferred:
    // size 250 with totals 200 and 300 gives 0.5. Equal totals leave it at 0, which avoids
    // dividing by zero.
    float minMaxLerp = 0.0f;
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp = Mathf::Clamp01((size - GetTotalMinSize(axis)) /
                                    (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));

    for (int n = 0; n < count; ++n) {
        // Reversing changes only which child is taken next; the position still grows from the left
        // or top.
        const size_t index = static_cast<size_t>(_reverseArrangement ? count - 1 - n : n);
        RectTransform* child = _rectChildren[index];
        const LayoutSizes sizes = GetChildSizes(index, axis, controlSize, childForceExpand);
        const float scale = useScale ? child->localScale()[axis] : 1.0f;
        float childSize = Mathf::Lerp(sizes.min, sizes.preferred, minMaxLerp);
        childSize += sizes.flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxisWithScale(child, axis, pos, childSize, scale);
        } else {
            const float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignmentOnAxis;
            SetChildAlongAxisWithScale(child, axis, pos + offsetInCell, scale);
        }
        // Advances by the scaled size, matching the scaled sizes that CalcAlongAxis summed.
        pos += childSize * scale + _spacing;
    }
}

} // namespace engine
