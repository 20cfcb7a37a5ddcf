/*
 * Evaluates a float curve by finding the two keys around a time and blending them with a cubic
 * Hermite polynomial. The keys live in one vector that must stay sorted by time, because Evaluate
 * and AddKey find their place in it by binary search: the constructors and SetKeys sort it, while
 * AddKey and MoveKey insert in order. The static builders only choose keys and tangents;
 * EvaluateSegment gives the shape.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool ByTime(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

// Cubic Hermite segment between two keys; the tangents are slopes per unit of
// time, so they are scaled by the segment's length.
float EvaluateSegment(const Keyframe& a, const Keyframe& b, float time) {
    const float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    // Only the two tangents facing this segment matter. If either is infinite or NaN, the value
    // holds at a's until b's time, as the blend below would not be finite.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Keys (0, 0) and (2, 4) with facing slopes of 2 give s = 0.5 at time 1, and 0 + 0.5 + 2 - 0.5
    // = 2, which lies on the straight line.
    return h00 * a.value + h10 * a.outTangent * span + h01 * b.value + h11 * b.inTangent * span;
}

} // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) { Sort(); }

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : _keys(keys) { Sort(); }

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve({Keyframe(timeStart, valueStart, 0.0f, slope), Keyframe(timeEnd, valueEnd, slope, 0.0f)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    return AnimationCurve({Keyframe(timeStart, valueStart, 0.0f, 0.0f), Keyframe(timeEnd, valueEnd, 0.0f, 0.0f)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, value)});
    return AnimationCurve({Keyframe(timeStart, value), Keyframe(timeEnd, value)});
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0.0f;
    // NaN fails both range checks below, and the search would then return end(), which must not be
    // dereferenced.
    if (std::isnan(time)) return _keys.front().value;
    if (time <= _keys.front().time) return _keys.front().value;
    if (time >= _keys.back().time) return _keys.back().value;
    // The first key after `time`; the segment starts one key before it.
    const auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                       [](float t, const Keyframe& key) { return t < key.time; });
    return EvaluateSegment(*(next - 1), *next, time);
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    _keys = std::move(keys);
    Sort();
}

int AnimationCurve::AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }

int AnimationCurve::AddKey(const Keyframe& key) {
    const auto at = std::lower_bound(_keys.begin(), _keys.end(), key, ByTime);
    if (at != _keys.end() && at->time == key.time) return -1;
    const auto index = at - _keys.begin();
    _keys.insert(at, key);
    return static_cast<int>(index);
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    if (index < 0 || index >= length()) return -1;
    // Clashes are looked for before the erase, so a refused move leaves the curve unchanged.
    for (int i = 0; i < length(); ++i) {
        if (i != index && _keys[static_cast<size_t>(i)].time == key.time) return -1;
    }
    _keys.erase(_keys.begin() + index);
    // The index counts positions after the removal: with times 0, 1, 2, moving key 0 to 1.5
    // returns 1.
    return AddKey(key);
}

bool AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= length()) return false;
    _keys.erase(_keys.begin() + index);
    return true;
}

void AnimationCurve::Sort() { std::stable_sort(_keys.begin(), _keys.end(), ByTime); }

} // namespace engine
