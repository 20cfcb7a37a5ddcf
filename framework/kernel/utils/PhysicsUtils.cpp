#include "framework/kernel/utils/PhysicsUtils.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"

namespace Kivo {

bool PhysicsUtils::IsInLayerMask(const engine::GameObject& gameObject, int layerMask) {
    const int layer = gameObject.layer();
    if (layer < 0 || layer >= 32) return false;
    const auto mask = static_cast<unsigned>(layerMask);
    return mask == (mask | (1u << layer));
}

std::vector<engine::RaycastHit2D> PhysicsUtils::CheckCollisions(const engine::Collider2D& collider,
                                                                engine::Vector2 direction, float distance) {
    // Only the layer-mask switch is on; the trigger, depth and normal-angle
    // switches stay off (with the trigger switch off, triggers are left out).
    engine::ContactFilter2D filter;
    filter.SetLayerMask(engine::Physics2D::GetLayerCollisionMask(collider.gameObject()->layer()));
    std::array<engine::RaycastHit2D, kMaxHits> buffer;
    const int count = collider.Cast(direction, filter, buffer, distance);
    return std::vector<engine::RaycastHit2D>(buffer.begin(), buffer.begin() + count);
}

} // namespace Kivo
