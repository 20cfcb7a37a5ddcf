#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/events/EventInterfaces.h"
#include "engine/ui/events/UIEvent.h"

namespace engine {

class Graphic;
class ToggleGroup;

// An on/off switch: a click or a submit flips it (when active and
// interactable), its graphic (the check mark) shows while it is on, and
// onValueChanged reports every change. In a group, turning it on turns the
// group's others off.
class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
    ENGINE_OBJECT(Toggle, Selectable, "engine", 0)

public:
    enum class ToggleTransition { None = 0, Fade = 1 };

    class ToggleEvent : public UIEvent<bool> {};

    Toggle() = default;
    Toggle(const Toggle& other) = default;

    bool isOn() const { return _isOn; }
    // Changes the value and tells onValueChanged (and the group).
    void SetIsOn(bool value) { Set(value, true); }
    // Changes the value without onValueChanged.
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    ToggleTransition toggleTransition() const { return _toggleTransition; }
    void SetToggleTransition(ToggleTransition value) { _toggleTransition = value; }
    // Shown (alpha 1) while on, hidden (alpha 0) while off.
    Graphic* graphic() const { return _graphic.Get(); }
    void SetGraphic(Graphic* graphic);
    ToggleGroup* group() const { return _group.Get(); }
    void SetGroup(ToggleGroup* group);

    ToggleEvent& onValueChanged() { return _onValueChanged; }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void Set(bool value, bool sendCallback);
    void InternalToggle();
    void PlayEffect(bool instant);
    void SetToggleGroup(ToggleGroup* group, bool setMemberValue);

    bool _isOn = false;
    ToggleTransition _toggleTransition = ToggleTransition::Fade;
    Ref<Graphic> _graphic;
    Ref<ToggleGroup> _group;
    ToggleEvent _onValueChanged;
};

} // namespace engine
