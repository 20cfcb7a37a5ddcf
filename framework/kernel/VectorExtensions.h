#pragma once

#include <optional>

#include "engine/math/Vector3.h"

namespace Kivo {

// Component replacement on 3-vectors and the linear remap.
class VectorExtensions {
public:
    // Each given component replaces that of v.
    static engine::Vector3 With(engine::Vector3 v, std::optional<float> x = std::nullopt,
                                std::optional<float> y = std::nullopt, std::optional<float> z = std::nullopt);
    static engine::Vector3 WithX(engine::Vector3 v, float x) { return engine::Vector3(x, v.y, v.z); }
    static engine::Vector3 WithY(engine::Vector3 v, float y) { return engine::Vector3(v.x, y, v.z); }
    static engine::Vector3 WithZ(engine::Vector3 v, float z) { return engine::Vector3(v.x, v.y, z); }
    // Adds each given component; a missing one adds 0.
    static engine::Vector3 Add(engine::Vector3 v, std::optional<float> x = std::nullopt,
                               std::optional<float> y = std::nullopt, std::optional<float> z = std::nullopt);
    // Maps value from [from1, to1] onto [from2, to2], without clamping.
    static float Remap(float value, float from1, float to1, float from2, float to2) {
        return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
    }
};

} // namespace Kivo
