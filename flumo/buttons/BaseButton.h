#pragma once

#include <string>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transient.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTypes.h"
#include "engine/ui/events/UIEvent.h"

namespace Flumo {

// Press feedback shared by the animated buttons: the rest pose and the one
// press tween they hold. Every animation acts on the component's own transform.
class BaseButton : public engine::Behaviour {
    ENGINE_OBJECT(BaseButton, engine::Behaviour, "Flumo", 0)

public:
    enum class AnimationType { Scale = 1, Rotator = 2, Shaker = 4 };

    // One press animation: any combination of a scale, a turn and a shake.
    struct TweenSetting {
        TweenSetting() = default;
        TweenSetting(float duration, bool useCurve, engine::AnimationCurve curve, engine::Ease easeType,
                     engine::Vector3 sizeTarget, engine::Vector3 rotationTarget, float strengthTarget, int vibrato)
            : Duration(duration), UseCurve(useCurve), Curve(std::move(curve)), EaseType(easeType),
              SizeTarget(sizeTarget), RotationTarget(rotationTarget), StrengthTarget(strengthTarget),
              Vibrato(vibrato) {}

        AnimationType animationType = AnimationType::Scale;
        float Duration = 0.0f;
        bool UseCurve = false;
        engine::AnimationCurve Curve;
        engine::Ease EaseType = engine::Ease::Unset;
        // The local scale to reach.
        engine::Vector3 SizeTarget;
        // Angles added to the rest rotation.
        engine::Vector3 RotationTarget;
        float StrengthTarget = 0.0f;
        int Vibrato = 0;
    };

    static bool HasFlag(AnimationType value, AnimationType flag) {
        return (static_cast<int>(value) & static_cast<int>(flag)) != 0;
    }

    BaseButton() = default;
    BaseButton(const BaseButton& other) = default;

    engine::Vector3 defaultSize;
    engine::Vector3 defaultRotation;
    engine::Vector3 defaultPosition;
    bool playSoundOnClick = false;
    // The click sound a derived button may play.
    std::string soundClick = "ui_click";
    engine::Transient<engine::Tween> mTween;
    bool mIsResetDefault = true;
    bool isIgnoreTimeScale = true;
    bool isShowEvent = false;
    engine::UIEvent<> OnPointerDownEvent;
    engine::UIEvent<> OnPointerUpEvent;

    virtual void PlaySound() {}

    // Kills the press tween where it stands and forgets it.
    void KillTween();
    // Builds the press animation of the setting: each flag's tween takes the
    // setting's ease, and together they are the one held tween (mTween), which
    // takes the time-scale choice.
    void ApplyTweenDown(const TweenSetting& setting);
    // Records the rest pose (when mIsResetDefault): the current pose, with
    // the end scale of an enabled scale provider popping this element in.
    void ApplyTweenReset(const TweenSetting& setting);
};

} // namespace Flumo
