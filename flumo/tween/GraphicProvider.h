#pragma once

#include <any>

#include "flumo/tween/TweenBaseProvider.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"

namespace Flumo {

// Tweens a graphic's colour. Several of these on one object blend: each adds
// its own change, so their colour changes add up on the one graphic.
class GraphicProvider : public TweenBaseProvider {
    ENGINE_OBJECT(GraphicProvider, TweenBaseProvider, "Flumo", 0)

public:
    GraphicProvider() = default;
    GraphicProvider(const GraphicProvider& other) = default;

    // Unset: the graphic on the provider's own object.
    engine::Ref<engine::Graphic> graphic;
    engine::Color from = engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
    engine::Color to = engine::Color(0.0f, 0.0f, 0.0f, 0.0f);

    void ProgressTween(bool isPlayBackwards) override;
    void Stop() override;
    std::any GetStartValue() const override;
    std::any GetEndValue() const override;

private:
    engine::Graphic* ResolveGraphic() const;

    engine::Color startColor = engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
    engine::Ref<engine::Graphic> _animated;
    engine::Transient<bool> _hasInitial;

};

} // namespace Flumo
