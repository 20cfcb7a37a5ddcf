#pragma once

#include <any>

#include "flumo/tween/TweenBaseProvider.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"

namespace Flumo {

// Tweens a graphic's colour. Several of these on one object blend: each adds
// its own change, so their colour changes add up on the one graphic. The
// providers of one graphic share one capture of its colour: a play while
// another of them holds a capture takes that one, so whichever stops, the
// graphic goes back to the colour it had before any of them began.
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
    // Another provider of `painted` that played and has not stopped since.
    const GraphicProvider* CapturingPeer(const engine::Graphic* painted) const;

    engine::Color startColor = engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
    engine::Ref<engine::Graphic> _animated;
    engine::Transient<bool> _hasInitial;
    // Played and not stopped since: the capture is one a peer may share.
    engine::Transient<bool> _holdsCapture;
};

} // namespace Flumo
