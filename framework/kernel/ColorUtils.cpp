/*
 * Float colours are turned into Color32 bytes first, and the text and packed forms are then built
 * from those bytes.
 */
#include "framework/kernel/ColorUtils.h"

namespace Kivo {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// The high digit comes first, and small values keep their leading zero: 10 gives "0A".
void AppendHexByte(std::string& out, std::uint8_t value) {
    out.push_back(kHexDigits[value >> 4]);
    out.push_back(kHexDigits[value & 0x0F]);
}

} // namespace

std::string ColorUtils::GetColorHtml(std::string_view str, engine::Color color) {
    const engine::Color32 bytes(color);
    std::string out;
    // The markup takes 25 characters: 8 for "<color=#", 8 digits, 1 for ">" and 8 for "</color>".
    out.reserve(str.size() + 25);
    out += "<color=#";
    AppendHexByte(out, bytes.r);
    AppendHexByte(out, bytes.g);
    AppendHexByte(out, bytes.b);
    AppendHexByte(out, bytes.a);
    out += '>';
    out += str;
    out += "</color>";
    return out;
}

std::uint32_t ColorUtils::ToUInt(engine::Color color) {
    const engine::Color32 c(color);
    // The casts come before the shifts because a byte would be promoted to signed int, which an
    // alpha of 128 or more shifted by 24 does not fit.
    return (std::uint32_t(c.a) << 24) | (std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | std::uint32_t(c.b);
}

engine::Color32 ColorUtils::ToColor32(std::uint32_t value) {
    return engine::Color32(static_cast<std::uint8_t>((value >> 16) & 0xFF), static_cast<std::uint8_t>((value >> 8) & 0xFF),
                           static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>((value >> 24) & 0xFF));
}

engine::Color ColorUtils::ToColor(std::uint32_t value) { return static_cast<engine::Color>(ToColor32(value)); }

std::string ColorUtils::ToHex(engine::Color32 color) {
    std::string out = "#";
    AppendHexByte(out, color.r);
    AppendHexByte(out, color.g);
    AppendHexByte(out, color.b);
    return out;
}

std::string ColorUtils::ToHex(engine::Color color) { return ToHex(engine::Color32(color)); }

} // namespace Kivo
