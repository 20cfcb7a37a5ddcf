#include "flumo/buttons/ButtonEffect.h"

#include "engine/core/Transform.h"
#include "engine/ui/controls/Button.h"

namespace Flumo {

ButtonEffect::ButtonEffect()
    : setting(0.1f, false, engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f), engine::Ease::OutQuad,
              engine::Vector3(0.95f, 0.95f, 1.0f), engine::Vector3(0.0f, 0.0f, 10.0f), 7.0f, 5) {}

void ButtonEffect::OnEnable() {
    KillTween();
    ApplyTweenReset(setting);
}

void ButtonEffect::OnDisable() {
    // Held when switched off: the release never comes, so let go now, or the
    // squeezed pose would be recorded as the rest on the next enable.
    if (!*_isPressed) return;
    KillTween();
    SnapToRest();
    _isPressed = false;
}

void ButtonEffect::SnapToRest() {
    engine::Transform* own = transform();
    own->SetLocalScale(defaultSize);
    own->SetLocalPosition(defaultPosition);
    own->SetLocalEulerAngles(defaultRotation);
}

void ButtonEffect::OnPointerDown(engine::PointerEventData&) {
    if (const engine::Button* button = GetComponent<engine::Button>(); button && !button->IsInteractable()) return;
    OnPointerDownEvent.Invoke();
    if (playSoundOnClick) PlaySound();
    KillTween();
    ApplyTweenDown(setting);
    _isPressed = true;
}

void ButtonEffect::OnPointerUp(engine::PointerEventData&) {
    SnapToRest();
    OnPointerUpEvent.Invoke();
    KillTween();
    ApplyTweenReset(setting);
    _isPressed = false;
}

} // namespace Flumo
