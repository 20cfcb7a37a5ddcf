#pragma once

#include <string>
#include <string_view>

#include "sdk/core/EventParams.h"

namespace Ovix {

// Readable forms of analytics events, for log lines.
class EventUtils {
public:
    // `name {"p": "text", "n": 3}`, or the bare name without parameters.
    static std::string ConvertEventToString(std::string_view eventName, const ParamDictionary& paramValues);
    // Numbers bare, everything else quoted; entries joined with ", ".
    static std::string ConvertDicParamsToString(const ParamDictionary& dicParams);
};

} // namespace Ovix
