#include "engine/ui/GraphicRaycastPass.h"

namespace engine {

namespace {

const GraphicRaycastPass* g_current = nullptr;
std::uint64_t g_lastId = 0;  // never reset: an id is never handed out twice in a run

} // namespace

GraphicRaycastPass::GraphicRaycastPass(Vector2 screenPoint, const Camera* camera)
    : _screenPoint(screenPoint), _camera(camera), _id(++g_lastId), _outer(g_current) {
    g_current = this;
}

GraphicRaycastPass::~GraphicRaycastPass() { g_current = _outer; }

const GraphicRaycastPass* GraphicRaycastPass::For(Vector2 screenPoint, const Camera* camera) {
    const GraphicRaycastPass* pass = g_current;
    if (!pass || pass->_camera != camera) return nullptr;
    // Exact: a pass answers only for the very point it was made for.
    if (pass->_screenPoint.x != screenPoint.x || pass->_screenPoint.y != screenPoint.y) return nullptr;
    return pass;
}

} // namespace engine
