/*
 * Tweens a graphic's colour while letting several providers share it. A play resolves the graphic,
 * takes the original colour from a peer that already holds it or from the graphic itself, applies
 * `from`, and picks a blending or a plain tween. Stop gives up the shared capture and writes the
 * original colour back.
 */
#include "flumo/tween/GraphicProvider.h"

#include <vector>

#include "engine/base/Console.h"
#include "engine/core/BorrowedList.h"
#include "engine/core/GameObject.h"
#include "engine/tween/UiTweens.h"
#include "flumo/core/FlumoTexts.h"

namespace Flumo {

engine::Graphic* GraphicProvider::ResolveGraphic() const {
    if (engine::Graphic* assigned = graphic.Get()) return assigned;
    return GetComponent<engine::Graphic>();
}

void GraphicProvider::ProgressTween(bool isPlayBackwards) {
    engine::Graphic* painted = ResolveGraphic();
    if (!painted) return;
    _animated = engine::Ref<engine::Graphic>(painted);
    if (!IsReplacingLiveTween() || !*_hasInitial) {
        // If a white graphic is halfway to red because of one provider, a second one starting now
        // copies white from that peer, not the pink on screen.
        const GraphicProvider* peer = CapturingPeer(painted);
        startColor = peer ? peer->startColor : painted->color();
        _hasInitial = true;
    }
    _holdsCapture = true;
    painted->SetColor(from);
    engine::BorrowedList<GraphicProvider*> beside;
    if (const engine::GameObject* owner = gameObject()) owner->GetComponents(*beside);
    // The list includes this provider, so more than one means company on the same object; a
    // provider elsewhere that targets this graphic does not count.
    if (beside->size() > 1) {
        engine::Console::Log(Texts::kMultipleGraphicProvider, this);
        tweener = engine::tween::BlendableColor(painted, to, settings.duration);
    } else {
        tweener = engine::tween::ColorTo(painted, to, settings.duration);
    }
    TweenBaseProvider::ProgressTween(isPlayBackwards);
}

const GraphicProvider* GraphicProvider::CapturingPeer(const engine::Graphic* painted) const {
    // Providers of one graphic sit on its object or beside each other.
    engine::BorrowedList<GraphicProvider*> candidates;
    if (const engine::GameObject* owner = gameObject()) owner->GetComponents(*candidates);
    if (painted->gameObject() != gameObject()) painted->gameObject()->GetComponents(*candidates);
    for (const GraphicProvider* other : *candidates)
        if (other != this && *other->_holdsCapture && other->_animated.Get() == painted) return other;
    return nullptr;
}

void GraphicProvider::Stop() {
    TweenBaseProvider::Stop();
    // _hasInitial stays set after a stop while this flag clears, so later plays of peers no longer
    // copy this colour.
    _holdsCapture = false;
    if (!*_hasInitial) return;
    if (engine::Graphic* painted = _animated.Get()) painted->SetColor(startColor);
}

std::any GraphicProvider::GetStartValue() const { return from; }
std::any GraphicProvider::GetEndValue() const { return to; }

} // namespace Flumo
