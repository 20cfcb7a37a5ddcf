/*
 * Slides the root rect transform between two anchored positions and returns it to the captured one
 * on stop. `from` is applied at once, before the tween is built, so the movement starts there.
 */
#include "flumo/tween/RectPositionProvider.h"

#include "flumo/tween/TweenModuleUI.h"

namespace Flumo {

void RectPositionProvider::ProgressTween(bool isPlayBackwards) {
    engine::RectTransform* rect = RootRectTransform();
    if (!rect) return;
    _rect = engine::Ref<engine::RectTransform>(rect);
    // Mid-tween the anchored position is only a point along the way; a replay keeps the value
    // captured before.
    if (!IsReplacingLiveTween() || !*_hasInitial) {
        const engine::Vector2 position = rect->anchoredPosition();
        initialPosition = engine::Vector3(position.x, position.y, 0.0f);
        _hasInitial = true;
    }
    rect->SetAnchoredPosition(engine::Vector2(from.x, from.y));
    tweener = TweenModuleUI::TweenAnchorPos(rect, to, settings.duration, false);
    TweenBaseProvider::ProgressTween(isPlayBackwards);
}

void RectPositionProvider::Stop() {
    TweenBaseProvider::Stop();
    if (!*_hasInitial) return;
    if (engine::RectTransform* rect = _rect.Get())
        rect->SetAnchoredPosition(engine::Vector2(initialPosition.x, initialPosition.y));
}

std::any RectPositionProvider::GetStartValue() const { return from; }
std::any RectPositionProvider::GetEndValue() const { return to; }

} // namespace Flumo
