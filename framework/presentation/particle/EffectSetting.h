#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/tween/TweenTypes.h"
#include "framework/kernel/utils/MinMaxFloat.h"

namespace engine {
class JsonFields;
}

namespace Kivo {

// Path kind of the move phase.
enum class TypeMove { Straight = 0, Beziers = 1, CatmullRom = 2, Path = 3, DoJump = 4, Around = 5, Sin = 6 };

// How a phase eases.
enum class TypeAnimation { Ease = 0, Curve = 1 };

// One named flight of the UI effect asset: an optional drop (scatter around
// the source) followed by a move to the target.
struct EffectSetting {
    std::string name;
    int numberOfEffects = 10;
    bool isDrop = true;
    float sphereRadius = 1.0f;
    MinMaxFloat delayDrop;
    MinMaxFloat timeDrop;
    bool isScaleDrop = false;
    float scaleDropStart = 1.0f;
    float scaleDropEnd = 1.0f;
    TypeAnimation typeAnimationDrop = TypeAnimation::Ease;
    engine::Ease easeDrop = engine::Ease::Linear;
    engine::AnimationCurve curveDrop;
    TypeMove typeMove = TypeMove::Straight;
    // Authored way points of the Beziers, CatmullRom and Path kinds; shared
    // by the clones a burst makes.
    std::shared_ptr<std::vector<engine::Vector3>> paths;
    TypeAnimation typeAnimationMove = TypeAnimation::Ease;
    engine::Ease easeMove = engine::Ease::Linear;
    engine::AnimationCurve curveMove;
    bool isScaleMove = false;
    float scaleMoveStart = 1.0f;
    float scaleMoveTarget = 1.0f;
    MinMaxFloat jumpPower;
    int jumpNumber = 0;
    MinMaxFloat midPointOffsetX;
    MinMaxFloat midPointOffsetZ;
    int pointsCount = 10;
    MinMaxFloat height;
    MinMaxFloat timeMove;
    MinMaxFloat delayMove;
    // Completion of a burst (set on the burst's clone).
    std::function<void()> OnCompleted;

    // Source and target of a burst, world space (set on the burst's clone only).
    engine::Vector3 pointSpawn() const { return _pointSpawn; }
    void SetPointSpawn(engine::Vector3 point) { _pointSpawn = point; }
    engine::Vector3 pointTarget() const { return _pointTarget; }
    void SetPointTarget(engine::Vector3 point) { _pointTarget = point; }

    // Member-wise copy; the copy shares the way-point list.
    EffectSetting Clone() const { return *this; }

    bool isShowEase() const { return isDrop && typeAnimationDrop == TypeAnimation::Ease; }
    bool isShowCurve() const { return isDrop && typeAnimationDrop == TypeAnimation::Curve; }

    // Average seconds from a burst's start to its completion.
    float CompletionWait() const;

    void Read(const engine::JsonFields& fields);

private:
    engine::Vector3 _pointSpawn;
    engine::Vector3 _pointTarget;
};

} // namespace Kivo
