/*
 * Builds tagged strings by plain concatenation: the text, and a colour given as a string, are
 * copied as they are, so one overload's result can be wrapped by another.
 */
#include "flumo/text/TextUtils.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "flumo/text/TextEffectTexts.h"

namespace Flumo {

namespace T = TextEffectTexts;

std::string TextUtils::TextWith(std::string_view text, int size) {
    std::string out = T::SizeOpen;
    out += std::to_string(size);
    out += T::TagEnd;
    out += text;
    out += T::SizeClose;
    return out;
}

std::string TextUtils::TextWith(std::string_view text, std::string_view color) {
    std::string out = T::ColorOpen;
    out += color;
    out += T::TagEnd;
    out += text;
    out += T::ColorClose;
    return out;
}

// The colour tag ends up inside the size tag.
std::string TextUtils::TextWith(std::string_view text, std::string_view color, int size) {
    return TextWith(TextWith(text, color), size);
}

// The joined std::string selects the string_view overload, so this does not call itself.
std::string TextUtils::TextWith(std::string_view text, const engine::Color& color) {
    return TextWith(text, "#" + HexRgb(color));
}

std::string TextUtils::TextWith(std::string_view text, const engine::Color& color, int size) {
    return TextWith(text, "#" + HexRgb(color), size);
}

std::string TextUtils::HexRgb(const engine::Color& color) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (float channel : {color.r, color.g, color.b}) {
        // NaN counts as 0 so a broken colour still yields six digits.
        const float clamped = std::isnan(channel) ? 0.0f : engine::Mathf::Clamp01(channel);
        // A channel of 0.5 becomes 127.5, rounds to 128 and is written as 80: high digit 8, then
        // low digit 0.
        const int value = static_cast<int>(std::lround(clamped * 255.0f));
        out += digits[(value >> 4) & 0xF];
        out += digits[value & 0xF];
    }
    return out;
}

} // namespace Flumo
