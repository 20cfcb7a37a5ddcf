#pragma once

#include "engine/math/Vector2.h"

namespace engine {

class Camera;

// A component that can veto a raycast hit on its object's graphics and on
// those below it (masks, canvas groups, alpha tests).
class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    // A null camera means screen space equals the canvas's world space (overlay).
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) = 0;
};

} // namespace engine
