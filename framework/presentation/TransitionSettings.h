#pragma once

#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/tween/TweenTypes.h"

namespace engine {
class Animation;
}

namespace Kivo {

// How a screen enters or leaves: a fade of its canvas group, a scale, a slide
// from or to one side, or a legacy animation clip.
enum class TransitionType {
    None = 0,
    Fade = 1,
    Scale = 2,
    SlideRight = 3,
    SlideLeft = 4,
    SlideUp = 5,
    SlideDown = 6,
    Animation = 7,
};

// The settings of one direction of a transition (opening or closing).
struct TransitionSettings {
    TransitionType transition = TransitionType::None;
    // Seconds.
    float time = 0.25f;
    bool useEase = false;
    engine::Ease ease = engine::Ease::OutQuad;
    // Start scale of the Scale kind when opening.
    engine::Vector3 initScale = engine::Vector3(0.0f, 0.0f, 0.0f);
    // Used when useEase is off.
    bool useCustomCurve = false;
    engine::AnimationCurve curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    // Played by the Animation kind.
    engine::Ref<engine::Animation> animationClip;
};

} // namespace Kivo
