#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Transient.h"
#include "engine/ui/events/BaseRaycaster.h"

namespace engine {

class Canvas;
class Graphic;

// Finds the graphics of the canvas on its object under a pointer. A graphic
// is hit when its raycastTarget is on, it is active and enabled, its rect
// contains the point and the raycast filters on it and above it (canvas
// groups that do not block raycasts, masks) let the point through. Hits come
// sorted by depth, the graphic drawn last (on top) first. Graphics of a
// nested canvas belong to that canvas and need a raycaster there.
class GraphicRaycaster : public BaseRaycaster {
    ENGINE_OBJECT(GraphicRaycaster, BaseRaycaster, "engine", 0)

public:
    // Which non-UI objects may stand in front of the graphics. Only None is
    // acted on: the UI is never occluded by scene objects here.
    enum class BlockingObjects { None = 0, TwoD = 1, ThreeD = 2, All = 3 };

    GraphicRaycaster() = default;
    GraphicRaycaster(const GraphicRaycaster& other);

    // Skip graphics that face away from the camera (or from the screen).
    bool ignoreReversedGraphics() const { return _ignoreReversedGraphics; }
    void SetIgnoreReversedGraphics(bool value) { _ignoreReversedGraphics = value; }
    BlockingObjects blockingObjects() const { return _blockingObjects; }
    void SetBlockingObjects(BlockingObjects value) { _blockingObjects = value; }
    int blockingMask() const { return _blockingMask; }
    void SetBlockingMask(int mask) { _blockingMask = mask; }

    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;
    // Null for an overlay canvas (and a camera canvas without a camera).
    Camera* eventCamera() const override;
    // Overlay canvases sort among themselves by sorting order and draw order;
    // canvases seen through a camera sort below them.
    int sortOrderPriority() const override;
    int renderOrderPriority() const override;

    Canvas* canvas() const;

private:
    bool _ignoreReversedGraphics = true;
    BlockingObjects _blockingObjects = BlockingObjects::None;
    int _blockingMask = -1;
    // A graphic hit by one raycast, with its depth and its place in the
    // canvas's list (which orders hits of equal depth).
    struct Hit {
        int depth = 0;
        std::uint32_t place = 0;
        Graphic* graphic = nullptr;
    };
    // Scratch list of the graphics hit by one raycast.
    Transient<std::vector<Hit>> _hits;
};

} // namespace engine
