#pragma once

#include "engine/ui/ICanvasElement.h"

namespace engine {

class RectTransform;

// The UI's per-frame update, run in the layout phase of the frame (also
// headless): canvas scalers and root canvases follow the screen, cross fades
// advance, dirty layout roots are rebuilt (parents first), then dirty
// graphics rebuild their meshes and materials. Elements registered while an
// update runs join the next one, except graphics dirtied by layout, which
// rebuild in the same update.
class CanvasUpdateRegistry {
public:
    // Queues an element for the layout stages (Prelayout, Layout, PostLayout).
    // False when already queued or while layout is being rebuilt.
    static bool RegisterCanvasElementForLayoutRebuild(ICanvasElement* element);
    // Queues an element for the render stages (PreRender, LatePreRender).
    static bool RegisterCanvasElementForGraphicRebuild(ICanvasElement* element);
    static void UnRegisterCanvasElementForRebuild(ICanvasElement* element);
    static bool IsRebuildingLayout();
    static bool IsRebuildingGraphics();

    // Runs the whole update now (the frame hook and Canvas::ForceUpdateCanvases call it).
    static void PerformUpdate();
    // Only the layout part (used by LayoutRebuilder::ForceRebuildLayoutImmediate callers
    // that need the geometry right away).
    static void PerformLayoutUpdate();

    static void Reset();
};

} // namespace engine
