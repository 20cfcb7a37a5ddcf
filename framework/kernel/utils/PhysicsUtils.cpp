#include "framework/kernel/utils/PhysicsUtils.h"

#include "engine/core/GameObject.h"

namespace Kivo {

bool PhysicsUtils::IsInLayerMask(const engine::GameObject& gameObject, int layerMask) {
    const int layer = gameObject.layer();
    if (layer < 0 || layer >= 32) return false;
    const auto mask = static_cast<unsigned>(layerMask);
    return mask == (mask | (1u << layer));
}

} // namespace Kivo
