#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// A 2D half line from origin along direction. The constructor normalises the
// direction; assigning the field directly keeps what is assigned.
struct Ray2D {
    Vector2 origin;
    Vector2 direction;

    Ray2D() = default;
    Ray2D(Vector2 origin, Vector2 direction) : origin(origin), direction(direction.normalized()) {}

    constexpr Vector2 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace engine
