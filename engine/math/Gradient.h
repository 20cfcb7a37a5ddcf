#pragma once

#include <initializer_list>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

// One key of a gradient: a colour (alpha included) at a time in [0, 1].
struct GradientKey {
    float time = 0.0f;
    Color color = Color::white;

    constexpr GradientKey() = default;
    constexpr GradientKey(float time, Color color) : time(time), color(color) {}
};

// A colour that changes over [0, 1], given by a few keys and blended linearly
// between them; before the first key and after the last the end key's colour
// holds. Without keys it is white everywhere.
class Gradient {
public:
    Gradient() = default;
    // Keys in any order; they are kept sorted by time.
    Gradient(std::initializer_list<GradientKey> keys);
    explicit Gradient(std::vector<GradientKey> keys);

    Color Evaluate(float time) const;
    const std::vector<GradientKey>& keys() const { return _keys; }

private:
    std::vector<GradientKey> _keys;
};

} // namespace engine
