/*
 * Builds vectors for the motion components, one from three separate random draws and one by
 * replacing y.
 */
#include "flumo/core/Extension.h"

#include "engine/math/Random.h"

namespace Flumo {

engine::Vector3 Extension::RandomVector3(float min, float max) {
    const float top = max + 0.0001f;
    const float x = engine::Random::Range(min, top);
    const float y = engine::Random::Range(min, top);
    const float z = engine::Random::Range(min, top);
    return engine::Vector3(x, y, z);
}

// The vector arrives by value, so the caller's own stays unchanged.
engine::Vector3 Extension::WithY(engine::Vector3 vector, float y) {
    vector.y = y;
    return vector;
}

} // namespace Flumo
