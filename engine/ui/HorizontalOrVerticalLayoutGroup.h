#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

// Children in one row (horizontal) or one column (vertical) with spacing.
// With childControl the group sets the children's sizes from their layout
// sizes (min, preferred, then flexible share of the surplus); without it
// they keep their own. childForceExpand makes every child flexible (at least
// 1). childScale counts the children's local scale in their sizes.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
    ENGINE_OBJECT(HorizontalOrVerticalLayoutGroup, LayoutGroup, "engine", 0)

public:
    HorizontalOrVerticalLayoutGroup() = default;
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup& other) = default;

    float spacing() const { return _spacing; }
    void SetSpacing(float value);
    bool childForceExpandWidth() const { return _childForceExpandWidth; }
    void SetChildForceExpandWidth(bool value);
    bool childForceExpandHeight() const { return _childForceExpandHeight; }
    void SetChildForceExpandHeight(bool value);
    bool childControlWidth() const { return _childControlWidth; }
    void SetChildControlWidth(bool value);
    bool childControlHeight() const { return _childControlHeight; }
    void SetChildControlHeight(bool value);
    bool childScaleWidth() const { return _childScaleWidth; }
    void SetChildScaleWidth(bool value);
    bool childScaleHeight() const { return _childScaleHeight; }
    void SetChildScaleHeight(bool value);
    bool reverseArrangement() const { return _reverseArrangement; }
    void SetReverseArrangement(bool value);

protected:
    // Sizes along the axis; isVertical tells which axis the children stack on.
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    // The layout sizes of the children on one axis as CalcAlongAxis read them, kept for
    // SetChildrenAlongAxis of the same rebuild: between the two, nothing a child's sizes depend
    // on moves (widths are set before heights are asked), so they are read once, not twice.
    // A copy of the group starts with none.
    struct ChildSizesMemo {
        ChildSizesMemo() = default;
        ChildSizesMemo(const ChildSizesMemo&) {}
        ChildSizesMemo& operator=(const ChildSizesMemo&) {
            rebuild = 0;
            return *this;
        }
        std::vector<LayoutSizes> sizes;  // per child of _rectChildren, as GetSizes gave them
        std::uint64_t rebuild = 0;       // the rebuild they were read in; 0: none
    };

    // The sizes of the child at `index` of _rectChildren, from the memo when this rebuild's
    // CalcAlongAxis filled it.
    LayoutSizes GetChildSizes(size_t index, int axis, bool controlSize, bool childForceExpand) const;

    float _spacing = 0.0f;
    bool _childForceExpandWidth = true;
    bool _childForceExpandHeight = true;
    bool _childControlWidth = true;
    bool _childControlHeight = true;
    bool _childScaleWidth = false;
    bool _childScaleHeight = false;
    bool _reverseArrangement = false;
    ChildSizesMemo _childSizes[2];
};

} // namespace engine
