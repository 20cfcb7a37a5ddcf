#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transient.h"
#include "engine/math/Vector3.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/controls/SelectableSettings.h"
#include "engine/ui/events/EventInterfaces.h"

namespace engine {

class Graphic;
class Image;

// The base of the interactive controls: it tracks the pointer (inside,
// pressed) and the selection, derives the selection state from them, and
// shows the state on its target graphic (a colour tint, a sprite swap, or an
// animation trigger). A control is interactable when its own switch is on
// and no canvas group above it says otherwise.
class Selectable : public UIBehaviour,
                   public IMoveHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
    ENGINE_OBJECT(Selectable, UIBehaviour, "engine", 0)

public:
    enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };
    enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

    Selectable() = default;
    Selectable(const Selectable& other) = default;

    // The enabled selectables, in the order they were enabled.
    static std::vector<Selectable*> allSelectables();

    const Navigation& navigation() const { return _navigation; }
    void SetNavigation(Navigation value) { _navigation = std::move(value); }
    Transition transition() const { return _transition; }
    void SetTransition(Transition value);
    const ColorBlock& colors() const { return _colors; }
    void SetColors(ColorBlock value);
    const SpriteState& spriteState() const { return _spriteState; }
    void SetSpriteState(SpriteState value);
    const AnimationTriggers& animationTriggers() const { return _animationTriggers; }
    void SetAnimationTriggers(AnimationTriggers value) { _animationTriggers = std::move(value); }
    Graphic* targetGraphic() const { return _targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    // The target graphic when it is an image.
    Image* image() const;

    bool interactable() const { return _interactable; }
    void SetInteractable(bool value);
    // The own switch, and every canvas group above allows interaction.
    virtual bool IsInteractable() const;

    SelectionState currentSelectionState() const;
    // The trigger last fired by the animation transition (empty before the first).
    const std::string& lastAnimationTrigger() const { return _lastTrigger.get(); }

    // The neighbour a keyboard move in that direction goes to (null when none).
    Selectable* FindSelectable(Vector3 direction) const;
    Selectable* FindSelectableOnAxis(const Ref<Selectable>& explicitTarget, Navigation::Mode axis,
                                     Vector3 localDirection) const;
    virtual Selectable* FindSelectableOnLeft() const;
    virtual Selectable* FindSelectableOnRight() const;
    virtual Selectable* FindSelectableOnUp() const;
    virtual Selectable* FindSelectableOnDown() const;

    // Makes this the event system's selected object.
    virtual void Select();

    void OnMove(AxisEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

    void OnCanvasGroupChanged() override;
    void OnTransformParentChanged() override;
    void OnDidApplyAnimationProperties() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Shows the state on the target graphic; instant skips the fade.
    virtual void DoStateTransition(SelectionState state, bool instant);
    // Forgets pointer and selection (as when disabled) and shows Normal at once.
    virtual void InstantClearState();

    bool IsHighlighted() const;
    bool IsPressed() const;
    void EvaluateAndTransitionToSelectionState();

    bool isPointerInside() const { return _isPointerInside.get(); }
    bool isPointerDown() const { return _isPointerDown.get(); }
    bool hasSelection() const { return _hasSelection.get(); }

private:
    void StartColorTween(Color target, bool instant);
    void DoSpriteSwap(const std::shared_ptr<Sprite>& sprite);
    void TriggerAnimation(const std::string& trigger);
    void Navigate(AxisEventData& eventData, Selectable* target);

    Navigation _navigation;
    Transition _transition = Transition::ColorTint;
    ColorBlock _colors;
    SpriteState _spriteState;
    AnimationTriggers _animationTriggers;
    Ref<Graphic> _targetGraphic;
    bool _interactable = true;

    // Run-time state.
    Transient<bool> _isPointerInside;
    Transient<bool> _isPointerDown;
    Transient<bool> _hasSelection;
    Transient<std::string> _lastTrigger;
};

} // namespace engine
