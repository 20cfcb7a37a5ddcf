#pragma once

#include <string>
#include <string_view>

#include "engine/math/Color.h"

namespace engine {

// HTML-style colour texts: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (hex digits
// of either case) and a fixed set of colour names (any case).
class ColorUtility {
public:
    // True and the colour in color when the text parses; false with color
    // left as it was otherwise. Colours without alpha are opaque.
    static bool TryParseHtmlString(std::string_view htmlString, Color& color);
    // "RRGGBB" / "RRGGBBAA" in upper-case hex, without '#'.
    static std::string ToHtmlStringRGB(Color color);
    static std::string ToHtmlStringRGBA(Color color);
};

} // namespace engine
