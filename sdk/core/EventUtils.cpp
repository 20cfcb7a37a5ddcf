/*
 * Builds the log text of an event: the name, then the parameters in braces, in the order they were
 * added.
 */
#include "sdk/core/EventUtils.h"

namespace Ovix {

std::string EventUtils::ConvertEventToString(std::string_view eventName, const ParamDictionary& paramValues) {
    std::string text(eventName);
    if (!paramValues.empty()) text += " {" + ConvertDicParamsToString(paramValues) + "}";
    return text;
}

std::string EventUtils::ConvertDicParamsToString(const ParamDictionary& dicParams) {
    std::string text;
    for (const auto& [name, value] : dicParams) {
        // Empty only before the first entry, as each entry adds at least its quotes and colon.
        if (!text.empty()) text += ", ";
        text += "\"" + name + "\": ";
        // An absent value is not a number and has empty text, so it still shows, as "name": "".
        if (IsNumberParam(value))
            text += ParamText(value);
        else
            text += "\"" + ParamText(value) + "\"";
    }
    return text;
}

} // namespace Ovix
