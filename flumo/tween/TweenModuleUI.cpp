/*
 * Builds a tween from two callbacks that convert between a rect transform's 2D anchored position
 * and the 3-vector being interpolated.
 */
#include "flumo/tween/TweenModuleUI.h"

#include "engine/core/Ref.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace Flumo {

engine::Tween TweenModuleUI::TweenAnchorPos(engine::RectTransform* target, engine::Vector3 endValue, float duration,
                                            bool snapping) {
    if (!target) return engine::Tween();
    // Both callbacks resolve this reference at every call: once the rect is gone, reads give zero
    // and writes are skipped, where a captured raw pointer would dangle.
    const engine::Ref<engine::RectTransform> rect(target);
    engine::Tween tween = engine::Tweens::To(
        engine::Ref<engine::Object>(target),
        [rect]() {
            const engine::RectTransform* r = rect.Get();
            if (!r) return engine::Vector3();
            const engine::Vector2 p = r->anchoredPosition();
            return engine::Vector3(p.x, p.y, 0.0f);
        },
        [rect](engine::Vector3 value) {
            if (engine::RectTransform* r = rect.Get()) r->SetAnchoredPosition(engine::Vector2(value.x, value.y));
        },
        endValue, duration);
    tween.SetSnapping(snapping);
    return tween;
}

} // namespace Flumo
