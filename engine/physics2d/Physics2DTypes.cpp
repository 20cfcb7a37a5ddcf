/*
 * Decides which colliders a query may report and resolves a hit back to the object it struck. The
 * setters store a limit and switch it on together, and Excludes then applies each active limit in
 * turn, stopping at the first that fails.
 */
#include "engine/physics2d/Physics2DTypes.h"

#include "engine/core/EnumRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"

namespace engine {

ENGINE_ENUM(engine::RigidbodyType2D, "RigidbodyType2D", "engine",
            {{"Dynamic", engine::RigidbodyType2D::Dynamic},
             {"Kinematic", engine::RigidbodyType2D::Kinematic},
             {"Static", engine::RigidbodyType2D::Static}});

ContactFilter2D ContactFilter2D::NoFilter() {
    ContactFilter2D filter;
    filter.useTriggers = true;
    return filter;
}

void ContactFilter2D::SetLayerMask(int mask) {
    layerMask = mask;
    useLayerMask = true;
}

void ContactFilter2D::SetDepth(float min, float max) {
    minDepth = min;
    maxDepth = max;
    useDepth = true;
}

bool ContactFilter2D::Excludes(const Collider2D& collider) const {
    if (!useTriggers && collider.isTrigger()) return true;
    if (useLayerMask) {
        const int layer = collider.gameObject()->layer();
        // The range check comes first because shifting by a negative count or by 32 or more is
        // undefined.
        if (layer < 0 || layer >= 32 || (static_cast<unsigned>(layerMask) & (1u << layer)) == 0) return true;
    }
    if (useDepth) {
        const float z = collider.transform()->position().z;
        // Both ends are included, and the negated form also excludes a z that is not a number.
        if (!(z >= minDepth && z <= maxDepth)) return true;
    }
    return false;
}

Transform* RaycastHit2D::transform() const {
    const Collider2D* hit = collider.Get();
    return hit ? hit->transform() : nullptr;
}

Rigidbody2D* RaycastHit2D::rigidbody() const {
    const Collider2D* hit = collider.Get();
    return hit ? hit->attachedRigidbody() : nullptr;
}

RaycastHit2D::operator bool() const { return collider.Get() != nullptr; }

} // namespace engine
