#pragma once

namespace engine {

class Transform;

// The stages of the UI's per-frame update, in order.
enum class CanvasUpdate {
    Prelayout = 0,
    Layout = 1,
    PostLayout = 2,
    PreRender = 3,
    LatePreRender = 4,
};

// Something the UI rebuilds before drawing: graphics (meshes, materials) and
// controls that adjust themselves after layout (scroll views).
class ICanvasElement {
public:
    virtual ~ICanvasElement() = default;
    virtual void Rebuild(CanvasUpdate executing) = 0;
    // The transform the element sits on; decides the rebuild order (parents first).
    virtual Transform* canvasElementTransform() const = 0;
    virtual void LayoutComplete() {}
    virtual void GraphicUpdateComplete() {}
    // A destroyed or inactive element is skipped.
    virtual bool IsDestroyedElement() const { return false; }
};

} // namespace engine
