#pragma once

#include <optional>
#include <vector>

#include "engine/physics2d/Physics2DTypes.h"

namespace engine {

// What ray casts and shape casts share: how far a cast may reach and the
// order their hits come in.
struct CastSupport {
    // An endless cast stops here, so every point on it stays a finite number.
    static constexpr float kMaxLength = 1.0e6f;

    // The length to cast for the caller's distance: 0 for a negative or
    // not-a-number distance, kMaxLength at most.
    static float LengthFor(float distance);

    // The direction scaled to length 1; none for a zero or non-finite one.
    static std::optional<Vector2> UnitOf(Vector2 direction);

    // Nearest first; at equal distance the lower z, then the older collider.
    static void SortHits(std::vector<RaycastHit2D>& hits);
};

} // namespace engine
