#pragma once

#include <string>
#include <string_view>

#include "engine/math/Color.h"

namespace Flumo {

// Wraps text in rich-text size and colour tags.
class TextUtils {
public:
    TextUtils() = delete;

    static std::string TextWith(std::string_view text, int size);
    static std::string TextWith(std::string_view text, std::string_view color);
    static std::string TextWith(std::string_view text, std::string_view color, int size);
    // The colour is written as #RRGGBB (upper case, alpha left out).
    static std::string TextWith(std::string_view text, const engine::Color& color);
    static std::string TextWith(std::string_view text, const engine::Color& color, int size);

    // Six upper-case hex digits; each channel clamped to 0..1, scaled to 0..255 and rounded.
    static std::string HexRgb(const engine::Color& color);
};

} // namespace Flumo
