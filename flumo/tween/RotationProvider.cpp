/*
 * Turns the root transform between two sets of Euler angles and resets it on stop. The angles to
 * return to are not captured per play but read in OnEnable, after the base class has run.
 */
#include "flumo/tween/RotationProvider.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace Flumo {

void RotationProvider::OnEnable() {
    TweenBaseProvider::OnEnable();
    const engine::Transform* root = RootTransform();
    // Stop writes these angles back in the space isLocal names at that time, so isLocal must not
    // change between enabling and stopping.
    initialRotation = isLocal ? root->localEulerAngles() : root->eulerAngles();
}

void RotationProvider::ProgressTween(bool isPlayBackwards) {
    // The start is applied in the space the tween turns in.
    engine::Transform* root = RootTransform();
    if (isLocal) {
        root->SetLocalEulerAngles(from);
        tweener = engine::tween::LocalRotate(root, to, settings.duration, rotateMode);
    } else {
        root->SetEulerAngles(from);
        tweener = engine::tween::Rotate(root, to, settings.duration, rotateMode);
    }
    TweenBaseProvider::ProgressTween(isPlayBackwards);
}

void RotationProvider::Stop() {
    TweenBaseProvider::Stop();
    engine::Transform* root = RootTransform();
    if (!root) return;
    if (isLocal)
        root->SetLocalEulerAngles(initialRotation);
    else
        root->SetEulerAngles(initialRotation);
}

std::any RotationProvider::GetStartValue() const { return from; }
std::any RotationProvider::GetEndValue() const { return to; }

} // namespace Flumo
