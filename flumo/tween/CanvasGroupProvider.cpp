/*
 * Fades a canvas group from one alpha to another and puts the earlier alpha back on stop.
 * ProgressTween stores the new tween in `tweener` before calling the base method, which takes over
 * from there.
 */
#include "flumo/tween/CanvasGroupProvider.h"

#include "engine/tween/UiTweens.h"
#include "flumo/core/Extension.h"

namespace Flumo {

void CanvasGroupProvider::ProgressTween(bool isPlayBackwards) {
    engine::CanvasGroup* group = Extension::GetOrAdd<engine::CanvasGroup>(gameObject());
    canvasGroup = engine::Ref<engine::CanvasGroup>(group);
    // Replaying over a live tween keeps the first capture, because alpha() would then return a
    // half-faded value.
    if (!IsReplacingLiveTween() || !*_hasInitial) {
        initialAlpha = group->alpha();
        _hasInitial = true;
    }
    group->SetAlpha(from);
    tweener = engine::tween::Fade(group, to, settings.duration);
    TweenBaseProvider::ProgressTween(isPlayBackwards);
}

void CanvasGroupProvider::Stop() {
    TweenBaseProvider::Stop();
    if (!*_hasInitial) return;
    if (engine::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(initialAlpha);
}

std::any CanvasGroupProvider::GetStartValue() const { return from; }
std::any CanvasGroupProvider::GetEndValue() const { return to; }

} // namespace Flumo
