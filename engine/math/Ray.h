#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// A half line from origin along direction. The constructor normalises the
// direction; assigning the field directly keeps what is assigned.
struct Ray {
    Vector3 origin;
    Vector3 direction;

    Ray() = default;
    Ray(Vector3 origin, Vector3 direction) : origin(origin), direction(direction.normalized()) {}

    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace engine
