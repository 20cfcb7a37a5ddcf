/*
 * Prepares the input of casts and orders their output, so that rays and shape casts follow the
 * same rules.
 */
#include "engine/physics2d/detail/CastSupport.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"

namespace engine {

float CastSupport::LengthFor(float distance) {
    // The negated test also turns a length that is not a number into 0.
    if (!(distance > 0.0f)) return 0.0f;
    return std::min(distance, kMaxLength);
}

std::optional<Vector2> CastSupport::UnitOf(Vector2 direction) {
    // Scaled down first, so neither a huge nor a tiny direction over- or underflows.
    const float largest = std::max(std::fabs(direction.x), std::fabs(direction.y));
    if (!std::isfinite(largest) || !(largest > 0.0f)) return std::nullopt;
    // (3, 4) is divided by 4 to (0.75, 1), then by its length 1.25 to (0.6, 0.8).
    const Vector2 scaled = direction / largest;
    return scaled / scaled.magnitude();
}

// Ties in distance go by z and then by instance id, so they do not depend on the order the world
// reported them. Every hit must hold a live collider, as ties read its transform.
void CastSupport::SortHits(std::vector<RaycastHit2D>& hits) {
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit2D& x, const RaycastHit2D& y) {
        if (x.distance != y.distance) return x.distance < y.distance;
        const Collider2D* cx = x.collider.Get();
        const Collider2D* cy = y.collider.Get();
        const float zx = cx->transform()->position().z;
        const float zy = cy->transform()->position().z;
        if (zx != zy) return zx < zy;
        return cx->GetInstanceID() < cy->GetInstanceID();
    });
}

} // namespace engine
