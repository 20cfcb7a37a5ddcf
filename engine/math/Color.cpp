/*
 * Holds the Color members that need branching or power functions: checked component access, the
 * transfer between sRGB and linear space, and the conversion to and from hue, saturation and
 * value. The HSV pair splits the hue circle into six sectors, and hue runs from 0 to 1 rather than
 * in degrees.
 */
#include "engine/math/Color.h"

#include <cmath>
#include <stdexcept>

namespace engine {

float Color::operator[](int index) const {
    switch (index) {
    case 0: return r;
    case 1: return g;
    case 2: return b;
    case 3: return a;
    default: throw std::out_of_range("Invalid Color index!");
    }
}

float& Color::operator[](int index) {
    switch (index) {
    case 0: return r;
    case 1: return g;
    case 2: return b;
    case 3: return a;
    default: throw std::out_of_range("Invalid Color index!");
    }
}

Color Color::linear() const {
    return {Mathf::GammaToLinearSpace(r), Mathf::GammaToLinearSpace(g), Mathf::GammaToLinearSpace(b), a};
}

Color Color::gamma() const {
    return {Mathf::LinearToGammaSpace(r), Mathf::LinearToGammaSpace(g), Mathf::LinearToGammaSpace(b), a};
}

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
    Color result = white;
    // Without saturation the hue has no effect, so the result is a grey of brightness v.
    if (s == 0.0f) {
        result = {v, v, v, 1.0f};
    } else if (v == 0.0f) {
        result = black;
    } else {
        const float h6 = h * 6.0f;
        const float sectorFloor = std::floor(h6);
        const float f = h6 - sectorFloor;
        // p is the lowest component, q falls across the sector and t rises. For h = 1/12, s = 1, v
        // = 1, f is 0.5 in sector 0, giving (1, 0.5, 0).
        const float p = v * (1.0f - s);
        const float q = v * (1.0f - s * f);
        const float t = v * (1.0f - s * (1.0f - f));
        // Hue wraps: sector 6 is red again, sector -1 is magenta.
        int sector = static_cast<int>(std::fmod(sectorFloor, 6.0f));
        if (sector < 0) sector += 6;
        switch (sector) {
        case 0: result = {v, t, p, 1.0f}; break;
        case 1: result = {q, v, p, 1.0f}; break;
        case 2: result = {p, v, t, 1.0f}; break;
        case 3: result = {p, q, v, 1.0f}; break;
        case 4: result = {t, p, v, 1.0f}; break;
        default: result = {v, p, q, 1.0f}; break;
        }
    }
    if (!hdr) {
        result.r = Mathf::Clamp01(result.r);
        result.g = Mathf::Clamp01(result.g);
        result.b = Mathf::Clamp01(result.b);
    }
    return result;
}

void Color::RGBToHSV(Color rgbColor, float& h, float& s, float& v) {
    const float maxValue = Mathf::Max(Mathf::Max(rgbColor.r, rgbColor.g), rgbColor.b);
    const float minValue = Mathf::Min(Mathf::Min(rgbColor.r, rgbColor.g), rgbColor.b);
    const float delta = maxValue - minValue;
    v = maxValue;
    s = maxValue > 0.0f ? delta / maxValue : 0.0f;
    // Greys have no hue; 0 is reported, and the divisions by delta below are avoided.
    if (delta <= 0.0f) {
        h = 0.0f;
        return;
    }
    float hue;
    if (rgbColor.r == maxValue) {
        hue = (rgbColor.g - rgbColor.b) / delta;
    } else if (rgbColor.g == maxValue) {
        hue = 2.0f + (rgbColor.b - rgbColor.r) / delta;
    } else {
        hue = 4.0f + (rgbColor.r - rgbColor.g) / delta;
    }
    hue /= 6.0f;
    // Hues between magenta and red come out negative: (1, 0, 1) gives -1 / 6, which wraps to about
    // 0.833.
    if (hue < 0.0f) hue += 1.0f;
    h = hue;
}

} // namespace engine
