#include "engine/render/RenderSurface.h"

namespace engine {

// The GPU renderer is not in this build yet: there is no headless context to make.
std::shared_ptr<RenderSurface> RenderSurface::CreateHeadless(int, int, std::string* error) {
    if (error) *error = "this build has no GPU renderer";
    return nullptr;
}

} // namespace engine
