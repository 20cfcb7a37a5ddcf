/*
 * Builds a new vector from one taken by value, so the caller's own stays unchanged.
 */
#include "framework/kernel/VectorExtensions.h"

namespace Kivo {

engine::Vector3 VectorExtensions::With(engine::Vector3 v, std::optional<float> x, std::optional<float> y,
                                       std::optional<float> z) {
    // A given 0 counts as a value: (1, 2, 3) with only y = 0 becomes (1, 0, 3).
    return engine::Vector3(x.value_or(v.x), y.value_or(v.y), z.value_or(v.z));
}

engine::Vector3 VectorExtensions::Add(engine::Vector3 v, std::optional<float> x, std::optional<float> y,
                                      std::optional<float> z) {
    return engine::Vector3(v.x + x.value_or(0.0f), v.y + y.value_or(0.0f), v.z + z.value_or(0.0f));
}

} // namespace Kivo
