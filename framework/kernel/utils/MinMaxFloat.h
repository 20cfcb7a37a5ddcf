#pragma once

namespace engine {
class JsonFields;
}

namespace Kivo {

// A float range stored with settings (timings, heights, offsets).
class MinMaxFloat {
public:
    float min = 0.0f;
    float max = 0.0f;

    MinMaxFloat() = default;
    MinMaxFloat(float min, float max) : min(min), max(max) {}

    // An engine draw over [min, max], both ends reachable.
    float RandomValue() const;
    float TimeAverage() const { return (min + max) * 0.5f; }
    float Clamp(float value) const {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }

    // Reads "min" and "max" from a settings record; missing fields keep their value.
    void Read(const engine::JsonFields& fields);
};

} // namespace Kivo
