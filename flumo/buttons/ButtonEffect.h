#pragma once

#include "engine/ui/events/EventInterfaces.h"
#include "flumo/buttons/BaseButton.h"

namespace Flumo {

// Squeezes its element while the pointer holds it and snaps it back to the
// rest pose on release. A press on a non-interactable button is ignored.
class ButtonEffect : public BaseButton, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
    ENGINE_OBJECT(ButtonEffect, BaseButton, "Flumo", 0)

public:
    ButtonEffect();
    ButtonEffect(const ButtonEffect& other) = default;

    TweenSetting setting;

    bool IsPressed() const { return *_isPressed; }

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    // A press still held is let go: the tween killed, the rest pose back.
    void OnDisable() override;

private:
    void SnapToRest();

    engine::Transient<bool> _isPressed;
};

} // namespace Flumo
