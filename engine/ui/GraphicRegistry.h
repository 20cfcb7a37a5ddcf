#pragma once

#include <vector>

namespace engine {

class Canvas;
class Graphic;

// The graphics registered with each canvas (active and enabled ones), kept
// in hierarchy order: depth-first, parents before children, siblings in
// order. The raycaster walks these lists.
class GraphicRegistry {
public:
    static void RegisterGraphicForCanvas(Canvas* canvas, Graphic* graphic);
    static void UnregisterGraphicForCanvas(Canvas* canvas, Graphic* graphic);
    // The canvas's graphics in hierarchy order; the list is valid until the
    // next registry change. Empty for an unknown canvas.
    static const std::vector<Graphic*>& GetGraphicsForCanvas(const Canvas* canvas);
    // Draw position of the graphic within its root canvas, nested canvases
    // included (higher is drawn later), -1 when not registered.
    static int DepthOf(const Graphic* graphic);
    // The hierarchy changed (reparenting, sibling order): orders are recomputed on next use.
    static void MarkOrderDirty();

    static void Reset();
};

} // namespace engine
