/*
 * Turns a left click or a submit into an onClick call if the button is active and interactable; a
 * submit also shows the pressed look, which a coroutine ends.
 */
#include "engine/ui/controls/Button.h"

#include "engine/ui/events/PointerEventData.h"

namespace engine {

void Button::Press() {
    if (!IsActive() || !IsInteractable()) return;
    _onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    Press();
}

void Button::OnSubmit(BaseEventData& /*eventData*/) {
    Press();
    // The listeners may have disabled the button.
    if (!IsActive() || !IsInteractable()) return;
    DoStateTransition(SelectionState::Pressed, false);
    StartCoroutine(OnFinishSubmit());
}

Routine Button::OnFinishSubmit() {
    const float fadeTime = colors().fadeDuration;
    co_yield WaitForSecondsRealtime(fadeTime);
    // The state is read after the wait, as it may have changed meanwhile.
    DoStateTransition(currentSelectionState(), false);
}

} // namespace engine
