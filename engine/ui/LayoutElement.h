/*
 * Declares a component that hands stored sizes, a priority and an ignore flag to the layout. Its
 * getters return plain fields, so the two calculate steps have nothing to do, and changes reach
 * the layout through the private SetDirty.
 */
#pragma once

#include "engine/ui/ILayoutElement.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

// Overrides the layout sizes of its object (values below 0 leave them to the
// other elements), or takes the object out of its parent's layout.
class LayoutElement : public UIBehaviour, public ILayoutElement, public ILayoutIgnorer {
    ENGINE_OBJECT(LayoutElement, UIBehaviour, "engine", 0)

public:
    LayoutElement() = default;
    LayoutElement(const LayoutElement& other) = default;

    // LayoutComponents reads this only from an active and enabled component, so disabling the
    // element puts its object back into the parent's layout.
    bool ignoreLayout() const override { return _ignoreLayout; }
    void SetIgnoreLayout(bool value);

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return _minWidth; }
    void SetMinWidth(float value);
    float minHeight() const override { return _minHeight; }
    void SetMinHeight(float value);
    float preferredWidth() const override { return _preferredWidth; }
    void SetPreferredWidth(float value);
    float preferredHeight() const override { return _preferredHeight; }
    void SetPreferredHeight(float value);
    float flexibleWidth() const override { return _flexibleWidth; }
    void SetFlexibleWidth(float value);
    float flexibleHeight() const override { return _flexibleHeight; }
    void SetFlexibleHeight(float value);
    int layoutPriority() const override { return _layoutPriority; }
    void SetLayoutPriority(int value);

    void OnTransformParentChanged() override;
    void OnDidApplyAnimationProperties() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetDirty();

    bool _ignoreLayout = false;
    // The sizes start below 0, so a new element overrides nothing. 0 is a real value:
    // SetMinWidth(0) does set a minimum.
    float _minWidth = -1.0f;
    float _minHeight = -1.0f;
    float _preferredWidth = -1.0f;
    float _preferredHeight = -1.0f;
    float _flexibleWidth = -1.0f;
    float _flexibleHeight = -1.0f;
    // One above the 0 that Image reports.
    int _layoutPriority = 1;
};

} // namespace engine
