#include "flumo/buttons/BaseButton.h"

#include "engine/core/EnumRegistry.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace Flumo {

void BaseButton::KillTween() {
    mTween->Kill(false);
    mTween = engine::Tween();
}

void BaseButton::ApplyTweenDown(const TweenSetting& setting) {
    engine::Transform* own = transform();
    if (HasFlag(setting.animationType, AnimationType::Scale))
        mTween = engine::tween::Scale(own, setting.SizeTarget, setting.Duration);
    if (HasFlag(setting.animationType, AnimationType::Rotator))
        mTween = engine::tween::Rotate(own, defaultRotation + setting.RotationTarget, setting.Duration,
                                       engine::RotateMode::Fast);
    if (HasFlag(setting.animationType, AnimationType::Shaker))
        mTween = engine::tween::ShakePosition(own, setting.Duration, setting.StrengthTarget, setting.Vibrato, 90.0f,
                                              false, true, engine::ShakeRandomness::Full);
    engine::Tween& tween = mTween.get();
    if (!tween.IsActive()) return;
    if (setting.UseCurve)
        tween.SetEase(setting.Curve);
    else
        tween.SetEase(setting.EaseType);
    if (isIgnoreTimeScale) tween.SetUpdate(true);
}

void BaseButton::ApplyTweenReset(const TweenSetting&) {
    if (!mIsResetDefault) return;
    defaultSize = transform()->localScale();
    defaultRotation = engine::Vector3();
    defaultPosition = transform()->localPosition();
}

} // namespace Flumo

ENGINE_FLAGS_ENUM(Flumo::BaseButton::AnimationType, "BaseButton.AnimationType", "Flumo",
                  {{"Scale", Flumo::BaseButton::AnimationType::Scale},
                   {"Rotator", Flumo::BaseButton::AnimationType::Rotator},
                   {"Shaker", Flumo::BaseButton::AnimationType::Shaker}});
