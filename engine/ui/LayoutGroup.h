#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class RectTransform;

// Base of the components that place and size their children. The children
// taking part (rectChildren) are the active rect-transform children not
// taken out by a layout ignorer. Derived groups compute their sizes in the
// CalculateLayoutInput calls (through SetLayoutInputForAxis) and place the
// children in SetLayoutHorizontal/Vertical with SetChildAlongAxis. Child
// positions are measured from the group's left edge (x) and downward from
// its top edge (y), after padding.
class LayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutGroup {
    ENGINE_OBJECT(LayoutGroup, UIBehaviour, "engine", 0)

public:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup& other);

    RectOffset padding() const { return _padding; }
    void SetPadding(RectOffset padding);
    TextAnchor childAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor alignment);

    // ILayoutElement: the base gathers the children; derived groups extend it.
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override = 0;
    float minWidth() const override { return GetTotalMinSize(0); }
    float preferredWidth() const override { return GetTotalPreferredSize(0); }
    float flexibleWidth() const override { return GetTotalFlexibleSize(0); }
    float minHeight() const override { return GetTotalMinSize(1); }
    float preferredHeight() const override { return GetTotalPreferredSize(1); }
    float flexibleHeight() const override { return GetTotalFlexibleSize(1); }
    int layoutPriority() const override { return 0; }

    void SetLayoutHorizontal() override = 0;
    void SetLayoutVertical() override = 0;

    // The children laid out by the last input pass.
    const std::vector<RectTransform*>& rectChildren() const { return _rectChildren; }

    // Marks the group's layout for rebuild.
    void SetDirty();

    void OnRectTransformDimensionsChange() override;
    void OnTransformChildrenChanged() override;
    void OnDidApplyAnimationProperties() override;

    // Internal: every enabled group checks whether its children changed
    // (added, removed, activated) and marks itself dirty (part of the UI update).
    static void CheckAllForChildChanges();

protected:
    void OnEnable() override;
    void OnDisable() override;

    float GetTotalMinSize(int axis) const { return _totalMinSize[axis]; }
    float GetTotalPreferredSize(int axis) const { return _totalPreferredSize[axis]; }
    float GetTotalFlexibleSize(int axis) const { return _totalFlexibleSize[axis]; }
    // Offset of content of the given size along the axis, from the alignment and padding.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // 0, 0.5 or 1 along the axis (x left to right, y top to bottom).
    float GetAlignmentOnAxis(int axis) const;
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    // Positions a child along the axis, keeping (or setting) its size there.
    void SetChildAlongAxis(RectTransform* rect, int axis, float pos);
    void SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size);
    void SetChildAlongAxisWithScale(RectTransform* rect, int axis, float pos, float scaleFactor);
    void SetChildAlongAxisWithScale(RectTransform* rect, int axis, float pos, float size, float scaleFactor);
    // True when the group's parent is not itself a layout group.
    bool isRootLayoutGroup() const;

    RectOffset _padding;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
    std::vector<RectTransform*> _rectChildren;

private:
    uint64_t ChildSignature() const;

    float _totalMinSize[2] = {0.0f, 0.0f};
    float _totalPreferredSize[2] = {0.0f, 0.0f};
    float _totalFlexibleSize[2] = {0.0f, 0.0f};
    uint64_t _childSignature = 0;
};

} // namespace engine
