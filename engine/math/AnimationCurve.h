#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace engine {

// One key of an animation curve: a value at a time, with the slopes the
// curve has when it arrives (inTangent) and when it leaves (outTangent).
// An infinite tangent makes the segment stepped: it holds the key's value.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time, float value) : time(time), value(value) {}
    constexpr Keyframe(float time, float value, float inTangent, float outTangent)
        : time(time), value(value), inTangent(inTangent), outTangent(outTangent) {}

    friend constexpr bool operator==(const Keyframe&, const Keyframe&) = default;
};

// A float function of time given by keys, as designers draw them: between two
// keys a cubic Hermite segment shaped by the keys' tangents, outside the key
// range the value of the nearest end key. An empty curve is 0 everywhere and a
// curve of one key is constant. A value type: copies are independent.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys in any order; they are kept sorted by time (stable for equal times).
    explicit AnimationCurve(std::vector<Keyframe> keys);
    AnimationCurve(std::initializer_list<Keyframe> keys);

    // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // An S-curve with flat ends between the two points.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // The same value from timeStart to timeEnd.
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return _keys; }
    void SetKeys(std::vector<Keyframe> keys);
    int length() const { return static_cast<int>(_keys.size()); }
    const Keyframe& operator[](int index) const { return _keys.at(static_cast<std::size_t>(index)); }

    // Inserts a key in time order and returns its index; -1 (nothing added)
    // when a key already sits at that time.
    int AddKey(float time, float value);
    int AddKey(const Keyframe& key);
    // Replaces the key at index (re-sorted by its new time) and returns its new
    // index; -1 when the index is out of range or another key has that time.
    int MoveKey(int index, const Keyframe& key);
    // False when the index is out of range.
    bool RemoveKey(int index);
    void ClearKeys() { _keys.clear(); }

    // Time of the first and the last key; 0 for an empty curve.
    float startTime() const { return _keys.empty() ? 0.0f : _keys.front().time; }
    float endTime() const { return _keys.empty() ? 0.0f : _keys.back().time; }

    friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;

private:
    void Sort();

    std::vector<Keyframe> _keys;
};

} // namespace engine
