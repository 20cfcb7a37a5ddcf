#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/physics2d/Physics2DTypes.h"

namespace engine {
class Collider2D;
class GameObject;
}

namespace Kivo {

// Physics helpers for 2D scenes.
class PhysicsUtils {
public:
    PhysicsUtils() = delete;

    // Whether the bit of the object's layer is set in the mask.
    static bool IsInLayerMask(const engine::GameObject& gameObject, int layerMask);

    // Sweeps the collider's shape along `direction` for `distance` against the
    // layers its own layer collides with, and gives the first hits the engine
    // reports, at most kMaxHits, in its order (nearest first).
    static std::vector<engine::RaycastHit2D> CheckCollisions(const engine::Collider2D& collider,
                                                             engine::Vector2 direction, float distance);

    static constexpr int kMaxHits = 10;
};

} // namespace Kivo
