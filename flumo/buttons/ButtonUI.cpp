/*
 * Runs a press as a small state machine around isPress: an accepted down tints the image and
 * starts DownSetting, and the matching up restores the tint and starts UpSetting, whose completion
 * starts SecondUpSetting. Each stage kills the tween before it, so one animation at a time drives
 * the transform. The image is optional, and without one only the tint is skipped.
 */
#include "flumo/buttons/ButtonUI.h"

#include "engine/ui/Image.h"

namespace Flumo {

namespace {
BaseButton::TweenSetting MakeSetting(float duration, engine::Vector3 size, engine::Vector3 rotation, float strength,
                                     int vibrato) {
    return BaseButton::TweenSetting(duration, false, engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f),
                                    engine::Ease::OutQuad, size, rotation, strength, vibrato);
}
} // namespace

// The animation type stays at its default, Scale, so the angles and strengths here take effect
// only once a setting's flags are widened. By default a release grows to 1.02 in 0.1 s, then
// settles at 1 in 0.08 s.
ButtonUI::ButtonUI()
    : DownSetting(MakeSetting(0.1f, engine::Vector3(0.95f, 0.95f, 1.0f), engine::Vector3(0.0f, 0.0f, 7.0f), 7.0f, 10)),
      UpSetting(MakeSetting(0.1f, engine::Vector3(1.02f, 1.02f, 1.0f), engine::Vector3(0.0f, 0.0f, 0.0f), 3.0f, 1)),
      SecondUpSetting(
          MakeSetting(0.08f, engine::Vector3(1.0f, 1.0f, 1.0f), engine::Vector3(0.0f, 0.0f, -5.0f), 5.0f, 7)) {}

void ButtonUI::Awake() {
    if (m_Image.IsNull() || !m_Image) m_Image = engine::Ref<engine::Graphic>(GetComponent<engine::Image>());
}

void ButtonUI::OnEnable() {
    SetImageColor(colorShow);
    // A button disabled while held may still have this set, and OnPointerDown would then ignore
    // the next press.
    isPress = false;
    Recover();
}

void ButtonUI::SetImageColor(engine::Color color) {
    if (engine::Graphic* image = m_Image.Get()) image->SetColor(color);
}

void ButtonUI::Recover() {
    KillTween();
    ApplyTweenReset(DownSetting);
}

void ButtonUI::AnimInternal(const TweenSetting& setting) {
    KillTween();
    ApplyTweenDown(setting);
}

void ButtonUI::DownAnim() { AnimInternal(DownSetting); }

void ButtonUI::UpAnim() {
    AnimInternal(UpSetting);
    if (!NeedSecondUpSetting) return;
    // Held as a bare handle, the callback needs no heap block.
    mTween->OnComplete([self = handle()] {
        // The button may be gone by the time the tween ends, so the handle is looked up again and
        // the result tested.
        if (auto* button = static_cast<ButtonUI*>(engine::Object::FromHandle(self)))
            button->AnimInternal(button->SecondUpSetting);
    });
}

void ButtonUI::OnPointerDown(engine::PointerEventData&) {
    // With two fingers on the button, the second down is dropped and the first up ends the press.
    if (isPress) return;
    isPress = true;
    SetImageColor(colorPress);
    OnPointerDownEvent.Invoke();
    KillTween();
    ApplyTweenDown(DownSetting);
    if (playSoundOnClick) PlaySound();
}

void ButtonUI::OnPointerUp(engine::PointerEventData&) {
    if (!isPress) return;
    isPress = false;
    SetImageColor(colorShow);
    OnPointerUpEvent.Invoke();
    UpAnim();
}

} // namespace Flumo
