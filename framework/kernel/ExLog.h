#pragma once

#include <string>
#include <string_view>

#include "engine/math/Color.h"

namespace Kivo {

// Rich-text wrappers for log lines and labels. Each gives the empty text for
// an empty text, never a pair of bare tags.
class ExLog {
public:
    // A colour whose channels are all (nearly) zero counts as not given: white.
    static std::string Color(std::string_view text, engine::Color color);
    static std::string Bold(std::string_view str);
    static std::string Italic(std::string_view str);
    static std::string Time(std::string_view str);
    static std::string Size(std::string_view text, int size);
};

} // namespace Kivo
