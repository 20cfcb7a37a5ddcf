/*
 * Resizes the root rect transform from `from` to `to` and restores the captured size on stop.
 * Without a rect transform at the root, a play returns before anything is captured or started.
 */
#include "flumo/tween/RectDeltaSizeProvider.h"

#include "engine/tween/UiTweens.h"

namespace Flumo {

void RectDeltaSizeProvider::ProgressTween(bool isPlayBackwards) {
    engine::RectTransform* rect = RootRectTransform();
    if (!rect) return;
    _rect = engine::Ref<engine::RectTransform>(rect);
    if (!IsReplacingLiveTween() || !*_hasInitial) {
        const engine::Vector2 size = rect->sizeDelta();
        // The size is kept as a Vector3 like `from` and `to`; z is filled with 0 and dropped again
        // in Stop.
        initialSize = engine::Vector3(size.x, size.y, 0.0f);
        _hasInitial = true;
    }
    target = engine::Ref<engine::Object>(rect);
    rect->SetSizeDelta(engine::Vector2(from.x, from.y));
    tweener = engine::tween::SizeDelta(rect, engine::Vector2(to.x, to.y), settings.duration, false);
    TweenBaseProvider::ProgressTween(isPlayBackwards);
}

void RectDeltaSizeProvider::Stop() {
    TweenBaseProvider::Stop();
    if (!*_hasInitial) return;
    if (engine::RectTransform* rect = _rect.Get()) rect->SetSizeDelta(engine::Vector2(initialSize.x, initialSize.y));
}

std::any RectDeltaSizeProvider::GetStartValue() const { return from; }
std::any RectDeltaSizeProvider::GetEndValue() const { return to; }

} // namespace Flumo
