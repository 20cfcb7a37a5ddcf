/*
 * Tells number values from the rest and turns each kind into text; EventUtils uses the first to
 * decide on quotes and the second for what stands between them.
 */
#include "sdk/core/EventParams.h"

#include "engine/text/Format.h"

namespace Ovix {

// A bool is not a number here, so a log line shows it quoted.
bool IsNumberParam(const ParamValue& value) {
    return std::holds_alternative<int>(value) || std::holds_alternative<std::int64_t>(value) ||
           std::holds_alternative<float>(value) || std::holds_alternative<double>(value);
}

std::string ParamText(const ParamValue& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(bool v) const { return engine::ToText(v); }
        std::string operator()(int v) const { return engine::ToText(v); }
        std::string operator()(std::int64_t v) const { return engine::ToText(v); }
        std::string operator()(float v) const { return engine::ToText(v); }
        std::string operator()(double v) const { return engine::ToText(v); }
        std::string operator()(const std::string& v) const { return v; }
        std::string operator()(const EnumName& v) const { return v.name; }
    };
    // The visitor must accept each alternative of ParamValue, so a new kind needs its own
    // overload, or it may convert silently to an existing one.
    return std::visit(Visitor{}, value);
}

} // namespace Ovix
