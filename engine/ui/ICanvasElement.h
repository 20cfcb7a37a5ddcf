#pragma once

#include <cstdint>

namespace engine {

class CanvasUpdateRegistry;
class Object;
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
    ICanvasElement() = default;
    // A copy is in no rebuild queue yet.
    ICanvasElement(const ICanvasElement&) {}
    ICanvasElement& operator=(const ICanvasElement&) { return *this; }
    virtual ~ICanvasElement() = default;
    virtual void Rebuild(CanvasUpdate executing) = 0;
    // The transform the element sits on; decides the rebuild order (parents first).
    virtual Transform* canvasElementTransform() const = 0;
    virtual void LayoutComplete() {}
    virtual void GraphicUpdateComplete() {}
    // A destroyed or inactive element is skipped.
    virtual bool IsDestroyedElement() const { return false; }

private:
    friend class CanvasUpdateRegistry;
    // The registry's bookkeeping, kept on the element so that queueing it
    // costs no lookup: the pass of each rebuild queue it last joined (0:
    // none), and the engine object carrying it, found once.
    std::uint64_t _layoutQueuePass = 0;
    std::uint64_t _graphicQueuePass = 0;
    Object* _owner = nullptr;
    bool _ownerKnown = false;
};

} // namespace engine
