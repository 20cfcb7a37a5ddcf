/*
 * Holds one process-wide shared pointer to the surface that frames are drawn to; attaching
 * replaces it, while detaching or a runtime reset clears it, so Current returns null.
 */
#include "engine/render/RenderSurface.h"

#include <utility>

#include "engine/base/RuntimeReset.h"

namespace engine {

namespace {

std::shared_ptr<RenderSurface>& Attached() {
    static std::shared_ptr<RenderSurface> surface;
    return surface;
}

const RuntimeResetRegistrar kReset{[] { Attached().reset(); }};

} // namespace

RenderSurface* RenderSurface::Current() { return Attached().get(); }

void RenderSurface::Attach(std::shared_ptr<RenderSurface> surface) { Attached() = std::move(surface); }

void RenderSurface::Detach() { Attached().reset(); }

} // namespace engine
