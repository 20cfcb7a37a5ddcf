#pragma once

#include <any>

#include "flumo/tween/TweenBaseProvider.h"
#include "engine/ui/CanvasGroup.h"

namespace Flumo {

// Fades the alpha of the canvas group on its own object (added when missing).
class CanvasGroupProvider : public TweenBaseProvider {
    ENGINE_OBJECT(CanvasGroupProvider, TweenBaseProvider, "Flumo", 0)

public:
    CanvasGroupProvider() = default;
    CanvasGroupProvider(const CanvasGroupProvider& other) = default;

    engine::Ref<engine::CanvasGroup> canvasGroup;
    float from = 0.0f;
    float to = 1.0f;

    void ProgressTween(bool isPlayBackwards) override;
    void Stop() override;
    std::any GetStartValue() const override;
    std::any GetEndValue() const override;

private:
    float initialAlpha = 0.0f;
    engine::Transient<bool> _hasInitial;

};

} // namespace Flumo
