/*
 * Passes each sign combination of the effect distance to ApplyCopies: (3, 2) gives (3, 2), (3,
 * -2), (-3, 2), (-3, -2).
 */
#include "engine/ui/Outline.h"

namespace engine {

void Outline::ModifyMesh(VertexHelper& vh) {
    if (!IsActive() || vh.currentVertCount() == 0) return;
    const Vector2 d = _effectDistance;
    const Vector2 offsets[4] = {Vector2(d.x, d.y), Vector2(d.x, -d.y), Vector2(-d.x, d.y), Vector2(-d.x, -d.y)};
    ApplyCopies(vh, offsets, 4);
}

} // namespace engine
