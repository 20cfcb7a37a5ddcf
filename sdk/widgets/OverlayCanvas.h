#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Canvas;
}

namespace Ovix {

// The canvas that carries the SDK's overlays: its sorting order from the
// settings, and its scaler matched on the screen's shorter side for phones
// (width in portrait) and on the longer one for tablets.
class OverlayCanvas : public engine::Behaviour {
    ENGINE_OBJECT(OverlayCanvas, engine::Behaviour, "Ovix", 0)

public:
    engine::Ref<engine::Canvas> _canvasUI;

    OverlayCanvas() = default;
    OverlayCanvas(const OverlayCanvas& other) = default;

    // The scaler's match for the current screen (0 width, 1 height).
    static float MatchForScreen();

protected:
    void Start() override;
};

} // namespace Ovix
