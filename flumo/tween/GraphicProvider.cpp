#include "flumo/tween/GraphicProvider.h"

#include "engine/base/Console.h"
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
        startColor = painted->color();
        _hasInitial = true;
    }
    painted->SetColor(from);
    if (GetComponents<GraphicProvider>().size() > 1) {
        engine::Console::Log(Texts::kMultipleGraphicProvider, this);
        tweener = engine::tween::BlendableColor(painted, to, settings.duration);
    } else {
        tweener = engine::tween::ColorTo(painted, to, settings.duration);
    }
    TweenBaseProvider::ProgressTween(isPlayBackwards);
}

void GraphicProvider::Stop() {
    TweenBaseProvider::Stop();
    if (!*_hasInitial) return;
    if (engine::Graphic* painted = _animated.Get()) painted->SetColor(startColor);
}

std::any GraphicProvider::GetStartValue() const { return from; }
std::any GraphicProvider::GetEndValue() const { return to; }

} // namespace Flumo
