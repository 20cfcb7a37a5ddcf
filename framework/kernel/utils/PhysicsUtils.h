#pragma once

namespace engine {
class GameObject;
}

namespace Kivo {

// Physics helpers for 2D scenes.
class PhysicsUtils {
public:
    PhysicsUtils() = delete;

    // Whether the bit of the object's layer is set in the mask.
    static bool IsInLayerMask(const engine::GameObject& gameObject, int layerMask);
};

} // namespace Kivo
