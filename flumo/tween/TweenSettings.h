#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tween/TweenTypes.h"
#include "engine/ui/events/UIEvent.h"

namespace Flumo {

// The settings record every provider carries: how its one tween is timed,
// looped, eased and updated.
class TweenSettings {
public:
    enum class TypeAnim { Ease = 0, Curve = 1 };

    // The transform the root-based providers animate; unset means the
    // provider's own (the rect providers need it set).
    engine::Ref<engine::Transform> root;
    bool playOnEnable = true;
    bool setAutoKill = true;
    // Play runs from the end value back to the start value.
    bool isPlayBackwards = false;
    float delay = 0.0f;
    float duration = 1.0f;
    // The library's loop count (-1 endless).
    int loopcount = 0;
    engine::LoopType loopType = engine::LoopType::Restart;
    TypeAnim typeAnim = TypeAnim::Ease;
    engine::Ease ease = engine::Ease::Linear;
    engine::AnimationCurve curve;
    engine::UpdateType updateType = engine::UpdateType::Normal;
    bool useUnscaledTime = false;
    engine::UIEvent<> eventCompleted;

    // A field-by-field copy (the event list keeps its wired listeners).
    TweenSettings Clone() const { return *this; }
};

} // namespace Flumo
