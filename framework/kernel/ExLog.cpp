/*
 * Builds tagged text by plain concatenation, handing colour markup to ColorUtils; the text itself
 * is inserted unescaped.
 */
#include "framework/kernel/ExLog.h"

#include "engine/text/Format.h"
#include "framework/kernel/ColorUtils.h"

namespace Kivo {

namespace {

std::string Wrap(std::string_view open, std::string_view str, std::string_view close) {
    if (str.empty()) return {};
    std::string out;
    out.reserve(open.size() + str.size() + close.size());
    out += open;
    out += str;
    out += close;
    return out;
}

} // namespace

std::string ExLog::Color(std::string_view text, engine::Color color) {
    if (text.empty()) return {};
    // Alpha counts too: opaque black (0, 0, 0, 1) sums to 1 and stays black, while (0, 0, 0, 0)
    // sums to 0 and turns white.
    const float squares = color.r * color.r + color.g * color.g + color.b * color.b + color.a * color.a;
    if (squares < 9.9999994e-11f) color = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    return ColorUtils::GetColorHtml(text, color);
}

std::string ExLog::Bold(std::string_view str) { return Wrap("<b>", str, "</b>"); }
std::string ExLog::Italic(std::string_view str) { return Wrap("<i>", str, "</i>"); }
std::string ExLog::Time(std::string_view str) { return Wrap("<time>", str, "</time>"); }

// The size goes into the tag as given, with no range check, so zero and negative values pass
// through.
std::string ExLog::Size(std::string_view text, int size) {
    if (text.empty()) return {};
    return engine::Format("<size={0}>{1}</size>", size, text);
}

} // namespace Kivo
