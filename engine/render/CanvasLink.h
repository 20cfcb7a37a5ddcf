#pragma once

namespace engine {

class Transform;

// Renderers under a canvas (a HUD's particle bursts, say) are drawn by that
// canvas, at their place in its hierarchy, not in the scene's list; particles
// there also simulate in the canvas's units. Canvases live a floor higher, so
// the UI tells this floor how to find one: it installs the finder once, at
// start-up. Without UI nothing is under a canvas.
class CanvasLink {
public:
    using Finder = const Transform* (*)(const Transform* transform);

    static void SetFinder(Finder finder);
    // The transform of the enabled canvas on `transform` or above it, or null.
    static const Transform* CanvasAbove(const Transform* transform);
};

} // namespace engine
