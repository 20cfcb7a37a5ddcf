#pragma once

#include "engine/core/Routine.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/events/EventInterfaces.h"
#include "engine/ui/events/UIEvent.h"

namespace engine {

// A pressable control: a click (press and release over it with the primary
// pointer, without a drag) or a submit while selected invokes onClick, when
// the button is active and interactable.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
    ENGINE_OBJECT(Button, Selectable, "engine", 0)

public:
    class ButtonClickedEvent : public UIEvent<> {};

    Button() = default;
    Button(const Button& other) = default;

    ButtonClickedEvent& onClick() { return _onClick; }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

private:
    void Press();
    // Shows the pressed look for one fade after a submit, then the current state.
    Routine OnFinishSubmit();

    ButtonClickedEvent _onClick;
};

} // namespace engine
