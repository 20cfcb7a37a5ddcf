#pragma once

namespace engine {
class JsonFields;
}

namespace Kivo {

// An integer range stored with settings.
class MinMaxInt {
public:
    int min = 0;
    int max = 0;

    MinMaxInt() = default;
    MinMaxInt(int min, int max) : min(min), max(max) {}

    // An engine draw in [min, max): unlike MinMaxFloat, max is never drawn.
    int RandomValue() const;
    float Clamp(int value) const {
        if (value < min) return static_cast<float>(min);
        if (value > max) return static_cast<float>(max);
        return static_cast<float>(value);
    }

    // Reads "min" and "max" from a settings record; missing fields keep their value.
    void Read(const engine::JsonFields& fields);
};

} // namespace Kivo
