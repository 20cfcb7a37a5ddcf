/*
 * Punches one property of the root transform, chosen by typeShake, and puts position, rotation and
 * scale back on stop. A fresh play captures all three; a replay over a live punch restores them
 * first and keeps the old capture. The strength is used as given or drawn at random per axis, then
 * the matching tween goes to the base class.
 */
#include "flumo/tween/PunchProvider.h"

#include "engine/core/EnumRegistry.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "flumo/core/Extension.h"

namespace Flumo {

void PunchProvider::ProgressTween(bool isPlayBackwards) {
    engine::Transform* root = RootTransform();
    _root = engine::Ref<engine::Transform>(root);
    if (!IsReplacingLiveTween() || !*_hasInitial) {
        _originalPosition = root->localPosition();
        _originalRotation = root->localEulerAngles();
        _originalScale = root->localScale();
        _hasInitial = true;
    } else {
        // A punch swings around where it starts: replayed mid-swing, it starts
        // from the kept pose, or it would settle displaced.
        ApplyOriginals(*root);
    }
    engine::Vector3 punch = strength;
    if (isRandom) {
        // Each axis has its own range, so a vector is drawn per axis and one component kept: with
        // strength (1, 2, 3), y comes from the -2 to 2 draw.
        punch = engine::Vector3(Extension::RandomVector3(-strength.x, strength.x).x,
                                Extension::RandomVector3(-strength.y, strength.y).y,
                                Extension::RandomVector3(-strength.z, strength.z).z);
    }
    switch (typeShake) {
    case TypePunch::Position:
        // Only the position punch takes `snapping`; the other kinds ignore it.
        tweener = engine::tween::PunchPosition(root, punch, settings.duration, vibrato, elasticity, snapping);
        break;
    case TypePunch::Rotation:
        tweener = engine::tween::PunchRotation(root, punch, settings.duration, vibrato, elasticity);
        break;
    case TypePunch::RotationBlend:
        tweener = engine::tween::BlendablePunchRotation(root, punch, settings.duration, vibrato, elasticity);
        break;
    case TypePunch::Scale:
        tweener = engine::tween::PunchScale(root, punch, settings.duration, vibrato, elasticity);
        break;
    default:
        break;
    }
    TweenBaseProvider::ProgressTween(isPlayBackwards);
}

void PunchProvider::Stop() {
    TweenBaseProvider::Stop();
    if (!*_hasInitial) return;
    if (engine::Transform* root = _root.Get()) ApplyOriginals(*root);
}

// All three are written whatever typeShake says, so changing it between play and stop still
// restores the property that was punched.
void PunchProvider::ApplyOriginals(engine::Transform& root) const {
    root.SetLocalPosition(_originalPosition);
    root.SetLocalEulerAngles(_originalRotation);
    root.SetLocalScale(_originalScale);
}

} // namespace Flumo

// A new TypePunch value needs an entry here and a case in ProgressTween.
ENGINE_ENUM(Flumo::TypePunch, "TypePunch", "Flumo",
            {{"Position", Flumo::TypePunch::Position},
             {"Rotation", Flumo::TypePunch::Rotation},
             {"RotationBlend", Flumo::TypePunch::RotationBlend},
             {"Scale", Flumo::TypePunch::Scale}});
