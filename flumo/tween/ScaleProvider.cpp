/*
 * Each play puts the root at `from`, builds the tween towards `to`, then lets the base apply the
 * shared settings to `tweener`.
 */
#include "flumo/tween/ScaleProvider.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace Flumo {

void ScaleProvider::OnEnable() {
    TweenBaseProvider::OnEnable();
    initialScale = RootTransform()->localScale();
}

void ScaleProvider::ProgressTween(bool isPlayBackwards) {
    engine::Transform* root = RootTransform();
    // Applied at once, so the root already sits at `from` while a configured delay runs.
    root->SetLocalScale(from);
    tweener = engine::tween::Scale(root, to, settings.duration);
    TweenBaseProvider::ProgressTween(isPlayBackwards);
}

void ScaleProvider::Stop() {
    TweenBaseProvider::Stop();
    if (engine::Transform* root = RootTransform()) root->SetLocalScale(initialScale);
}

std::any ScaleProvider::GetStartValue() const { return from; }
std::any ScaleProvider::GetEndValue() const { return to; }

} // namespace Flumo
