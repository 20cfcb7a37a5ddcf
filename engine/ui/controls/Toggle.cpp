/*
 * Keeps an on/off value, fades a graphic to match it and reports changes. Clicks, submits and the
 * public value setters all end in Set, which may have the group call Set on other toggles before
 * it returns. Registration follows enabling, while _group remembers the group when disabled.
 */
#include "engine/ui/controls/Toggle.h"

#include "engine/core/EnumRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/ToggleGroup.h"
#include "engine/ui/events/PointerEventData.h"

ENGINE_ENUM(engine::Toggle::ToggleTransition, "ToggleTransition", "engine",
            {{"None", engine::Toggle::ToggleTransition::None}, {"Fade", engine::Toggle::ToggleTransition::Fade}});

namespace engine {

void Toggle::SetGraphic(Graphic* graphic) {
    _graphic = Ref<Graphic>(graphic);
    PlayEffect(true);
}

void Toggle::SetGroup(ToggleGroup* group) {
    SetToggleGroup(group, true);
    PlayEffect(true);
}

// With setMemberValue false only the registration changes and _group stays, so OnDisable can leave
// the group and OnEnable can rejoin it.
void Toggle::SetToggleGroup(ToggleGroup* group, bool setMemberValue) {
    if (ToggleGroup* old = _group.Get()) old->UnregisterToggle(this);
    if (setMemberValue) _group = Ref<ToggleGroup>(group);
    if (group && IsActive()) {
        // Registering comes first because NotifyToggleOn logs an error and does nothing for a
        // toggle missing from its list.
        group->RegisterToggle(this);
        // Joining while on turns the group's others off.
        if (_isOn) group->NotifyToggleOn(this);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    SetToggleGroup(_group.Get(), false);
    PlayEffect(true);
}

void Toggle::OnDisable() {
    SetToggleGroup(nullptr, false);
    Selectable::OnDisable();
}

void Toggle::Start() { PlayEffect(true); }

void Toggle::Set(bool value, bool sendCallback) {
    if (_isOn == value) return;
    const bool previous = _isOn;
    // Stored before the group is asked, because AnyTogglesOn must see the new value. With A on and
    // B turning on, A's nested Set(false) finds B already on and so stays off; A's callback runs
    // before B's.
    _isOn = value;
    ToggleGroup* group = _group.Get();
    if (group && group->isActiveAndEnabled() && IsActive()) {
        // Turning on, or turning the group's last one off where that is not allowed: stays on.
        if (_isOn || (!group->AnyTogglesOn() && !group->allowSwitchOff())) {
            _isOn = true;
            group->NotifyToggleOn(this, sendCallback);
        }
    }
    PlayEffect(_toggleTransition == ToggleTransition::None);
    // A change the group refused is no change.
    if (sendCallback && _isOn != previous) _onValueChanged.Invoke(_isOn);
}

void Toggle::PlayEffect(bool instant) {
    Graphic* check = _graphic.Get();
    if (!check) return;
    check->CrossFadeAlpha(_isOn ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::InternalToggle() {
    if (!IsActive() || !IsInteractable()) return;
    SetIsOn(!_isOn);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    InternalToggle();
}

void Toggle::OnSubmit(BaseEventData& /*eventData*/) { InternalToggle(); }

} // namespace engine
