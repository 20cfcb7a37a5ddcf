#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/EnumRegistry.h"

namespace Ovix {

// An enumeration value carried by its member name (an ad network, a status).
struct EnumName {
    std::string name;
    friend bool operator==(const EnumName&, const EnumName&) = default;
};

// One analytics parameter value. std::monostate is an absent value, which
// leaves its parameter out of the event.
using ParamValue = std::variant<std::monostate, bool, int, std::int64_t, float, double, std::string, EnumName>;

// The parameters of one event, in the order they were added. An empty list
// stands for "no parameters" as well as for an absent dictionary: both send
// the bare event.
using ParamDictionary = std::vector<std::pair<std::string, ParamValue>>;

// An enumeration's value as a parameter (its registered member name).
template <class E>
    requires std::is_enum_v<E>
ParamValue EnumParam(E value) {
    return EnumName{engine::Enum<E>::ToString(value)};
}

// Whether the value is one of the number kinds (int, long, float, double).
bool IsNumberParam(const ParamValue& value);
// The value's invariant text: "True"/"False", the shortest number text, the
// text itself, the member name; an absent value gives the empty text.
std::string ParamText(const ParamValue& value);

} // namespace Ovix
