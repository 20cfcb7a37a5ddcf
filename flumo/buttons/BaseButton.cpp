/*
 * Builds, kills and replaces the one tween a button holds in mTween, and records the rest pose
 * beside it. ApplyTweenReset stores the rest rotation that ApplyTweenDown adds its turn to, so
 * derived buttons run the reset on enable, before a press. ApplyTweenDown overwrites mTween
 * without stopping what it held, so its callers run KillTween first.
 */
#include "flumo/buttons/BaseButton.h"

#include <vector>

#include "engine/core/EnumRegistry.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "flumo/tween/ScaleProvider.h"

namespace Flumo {

void BaseButton::KillTween() {
    mTween->Kill(false);
    mTween = engine::Tween();
}

void BaseButton::ApplyTweenDown(const TweenSetting& setting) {
    engine::Transform* own = transform();
    std::vector<engine::Tween> parts;
    // The flags are bits, so one value can ask for several parts: Scale with Shaker is 1 + 4 = 5,
    // and 5 & 2 is 0, so no turn is built.
    if (HasFlag(setting.animationType, AnimationType::Scale))
        parts.push_back(engine::tween::Scale(own, setting.SizeTarget, setting.Duration));
    // The angle is counted from the stored rest, not from the current turn, so repeated presses do
    // not add up: rest 0 with a target of 7 ends at 7 each time.
    if (HasFlag(setting.animationType, AnimationType::Rotator))
        parts.push_back(engine::tween::Rotate(own, defaultRotation + setting.RotationTarget, setting.Duration,
                                              engine::RotateMode::Fast));
    if (HasFlag(setting.animationType, AnimationType::Shaker))
        parts.push_back(engine::tween::ShakePosition(own, setting.Duration, setting.StrengthTarget, setting.Vibrato,
                                                     90.0f, false, true, engine::ShakeRandomness::Full));
    if (parts.empty()) return;
    for (engine::Tween& part : parts) {
        if (setting.UseCurve)
            part.SetEase(setting.Curve);
        else
            part.SetEase(setting.EaseType);
    }
    if (parts.size() == 1) {
        mTween = parts.front();
    } else {
        // Several flags run side by side as one held tween, so a kill, the
        // time-scale choice and a completion callback reach all of them.
        engine::Sequence together = engine::Tweens::Sequence();
        for (const engine::Tween& part : parts) together.Join(part);
        together.SetTarget(engine::Ref<engine::Object>(own));
        mTween = together;
    }
    if (isIgnoreTimeScale) mTween->SetUpdate(true);
}

void BaseButton::ApplyTweenReset(const TweenSetting&) {
    if (!mIsResetDefault) return;
    // An element that pops in through a scale provider rests where the pop
    // ends; its scale now may be the pop's start.
    const ScaleProvider* pop = GetComponent<ScaleProvider>();
    // A provider that scales some other root says nothing about this element, so the current scale
    // is taken then.
    const bool popsIn = pop && pop->enabled() && pop->RootTransform() == transform();
    defaultSize = popsIn ? pop->to : transform()->localScale();
    // Unlike scale and position, the rest rotation is not read from the transform but set to zero.
    defaultRotation = engine::Vector3();
    defaultPosition = transform()->localPosition();
}

} // namespace Flumo

ENGINE_FLAGS_ENUM(Flumo::BaseButton::AnimationType, "BaseButton.AnimationType", "Flumo",
                  {{"Scale", Flumo::BaseButton::AnimationType::Scale},
                   {"Rotator", Flumo::BaseButton::AnimationType::Rotator},
                   {"Shaker", Flumo::BaseButton::AnimationType::Shaker}});
