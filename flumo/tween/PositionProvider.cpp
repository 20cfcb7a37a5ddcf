/*
 * Moves a transform between two positions in local or world space, starting by placing it at
 * `from`. The position before the play is captured first and Stop returns to it.
 */
#include "flumo/tween/PositionProvider.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace Flumo {

void PositionProvider::ProgressTween(bool isPlayBackwards) {
    engine::Transform* own = transform();
    if (!IsReplacingLiveTween() || !*_hasInitial) {
        // Captured in local space even for a world-space move, and Stop writes it the same way, so
        // the object returns to its place relative to its parent.
        initialPosition = own->localPosition();
        _hasInitial = true;
    }
    if (isLocal) {
        own->SetLocalPosition(from);
        tweener = engine::tween::LocalMove(own, to, settings.duration, false);
    } else {
        own->SetPosition(from);
        tweener = engine::tween::Move(own, to, settings.duration, false);
    }
    TweenBaseProvider::ProgressTween(isPlayBackwards);
}

void PositionProvider::Stop() {
    TweenBaseProvider::Stop();
    if (!*_hasInitial) return;
    if (engine::Transform* own = transform()) own->SetLocalPosition(initialPosition);
}

std::any PositionProvider::GetStartValue() const { return from; }
std::any PositionProvider::GetEndValue() const { return to; }

} // namespace Flumo
