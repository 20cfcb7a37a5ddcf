#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class RectTransform;

// Base of the UI components (graphics, canvases, groups, layout, controls).
// Waking one on an object with a plain transform converts that transform to a
// RectTransform in place, so every Ref to it stays valid. The UI calls the
// hooks below when the rect, the hierarchy, the canvas or a canvas group
// changes.
class UIBehaviour : public Behaviour {
    ENGINE_OBJECT(UIBehaviour, Behaviour, "engine", 0)

public:
    UIBehaviour() = default;
    UIBehaviour(const UIBehaviour& other) = default;

    // Active in the hierarchy and enabled.
    virtual bool IsActive() const { return isActiveAndEnabled(); }
    // The object's rect transform (a plain transform is converted on first use).
    RectTransform* rectTransform() const;

    // The object's rect changed size or pivot.
    virtual void OnRectTransformDimensionsChange() {}
    // This object or one of its ancestors got a new parent.
    virtual void OnTransformParentChanged() {}
    // A child was added, removed or moved among its siblings.
    virtual void OnTransformChildrenChanged() {}
    // A canvas above (or on) the object was enabled, disabled or moved.
    virtual void OnCanvasHierarchyChanged() {}
    // A canvas group above (or on) the object changed.
    virtual void OnCanvasGroupChanged() {}
    // Animated properties were written (colours, sizes) outside the setters.
    virtual void OnDidApplyAnimationProperties() {}

protected:
    // Converts the transform. Derived classes that override Awake call this.
    void Awake() override;
};

} // namespace engine
