/*
 * Builds a colour gradient from keys and samples it. The constructors sort the keys by time, which
 * the binary search in Evaluate depends on.
 */
#include "engine/math/Gradient.h"

#include <algorithm>

namespace engine {

Gradient::Gradient(std::initializer_list<GradientKey> keys) : Gradient(std::vector<GradientKey>(keys)) {}

Gradient::Gradient(std::vector<GradientKey> keys) : _keys(std::move(keys)) {
    // The stable sort keeps keys of equal time in the given order, so two of them can form a hard
    // colour change.
    std::stable_sort(_keys.begin(), _keys.end(),
                     [](const GradientKey& a, const GradientKey& b) { return a.time < b.time; });
}

Color Gradient::Evaluate(float time) const {
    if (_keys.empty()) return Color::white;
    if (time <= _keys.front().time) return _keys.front().color;
    if (time >= _keys.back().time) return _keys.back().color;
    const auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                       [](float t, const GradientKey& key) { return t < key.time; });
    const GradientKey& before = *(next - 1);
    const float span = next->time - before.time;
    const float t = span > 0.0f ? (time - before.time) / span : 1.0f;
    // From red at 0 to blue at 1, time 0.25 gives (0.75, 0, 0.25).
    return Color::LerpUnclamped(before.color, next->color, t);
}

} // namespace engine
