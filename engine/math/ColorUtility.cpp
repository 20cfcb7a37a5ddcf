/*
 * Converts colours to and from HTML-style text. Parsing takes the hex path when the text starts
 * with '#' and otherwise searches a table of names; both paths produce a Color32 that becomes a
 * Color on assignment. Formatting goes the other way, through Color32, so components are clamped
 * and rounded to bytes before their digits are written.
 */
#include "engine/math/ColorUtility.h"

#include <array>
#include <cstdint>

#include "engine/math/Color32.h"

namespace engine {

namespace {

struct NamedColor {
    std::string_view name;
    Color32 value;
};

// Names are matched ignoring case, and some share a value, such as cyan and aqua. The values are
// separate from the Color constants: "green" is (0, 128, 0) here, while Color::green has full
// green, which is "lime" in this table.
constexpr std::array<NamedColor, 22> kNamedColors = {{
    {"red", {255, 0, 0, 255}},        {"cyan", {0, 255, 255, 255}},     {"blue", {0, 0, 255, 255}},
    {"darkblue", {0, 0, 160, 255}},   {"lightblue", {173, 216, 230, 255}}, {"purple", {128, 0, 128, 255}},
    {"yellow", {255, 255, 0, 255}},   {"lime", {0, 255, 0, 255}},       {"fuchsia", {255, 0, 255, 255}},
    {"white", {255, 255, 255, 255}},  {"silver", {192, 192, 192, 255}}, {"grey", {128, 128, 128, 255}},
    {"black", {0, 0, 0, 255}},        {"orange", {255, 165, 0, 255}},   {"brown", {165, 42, 42, 255}},
    {"maroon", {128, 0, 0, 255}},     {"green", {0, 128, 0, 255}},      {"olive", {128, 128, 0, 255}},
    {"navy", {0, 0, 128, 255}},       {"teal", {0, 128, 128, 255}},     {"aqua", {0, 255, 255, 255}},
    {"magenta", {255, 0, 255, 255}},
}};

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Handles ASCII letters only, so matching does not depend on the locale.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

// Parses the digits after '#'. Short forms repeat each digit (#F80 = #FF8800).
bool ParseHex(std::string_view digits, Color32& out) {
    const std::size_t n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return false;
    // The digits are checked before out is written, so a bad one leaves it untouched.
    std::array<int, 8> nibbles{};
    for (std::size_t i = 0; i < n; ++i) {
        nibbles[i] = HexValue(digits[i]);
        if (nibbles[i] < 0) return false;
    }
    // Alpha starts at 255 and is overwritten only when the text has a fourth component.
    std::array<std::uint8_t, 4> bytes = {0, 0, 0, 255};
    const bool shortForm = n <= 4;
    const std::size_t components = shortForm ? n : n / 2;
    for (std::size_t c = 0; c < components; ++c) {
        // Multiplying by 17 repeats a hex digit: 8 becomes 136, which is 0x88. Long forms join two
        // digits, so "80" is 8 * 16 + 0 = 128.
        const int value = shortForm ? nibbles[c] * 17 : nibbles[2 * c] * 16 + nibbles[2 * c + 1];
        bytes[c] = static_cast<std::uint8_t>(value);
    }
    out = Color32(bytes[0], bytes[1], bytes[2], bytes[3]);
    return true;
}

void AppendHexByte(std::string& text, std::uint8_t value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    text.push_back(kDigits[value >> 4]);
    text.push_back(kDigits[value & 0x0F]);
}

} // namespace

bool ColorUtility::TryParseHtmlString(std::string_view htmlString, Color& color) {
    Color32 parsed;
    if (!htmlString.empty() && htmlString.front() == '#') {
        // A leading '#' commits to hex; a failure here does not fall back to the names.
        if (!ParseHex(htmlString.substr(1), parsed)) return false;
        color = parsed;
        return true;
    }
    for (const NamedColor& named : kNamedColors) {
        if (EqualsIgnoreCase(htmlString, named.name)) {
            color = named.value;
            return true;
        }
    }
    return false;
}

std::string ColorUtility::ToHtmlStringRGB(Color color) {
    // Components outside [0, 1] saturate, and (1, 0.5, 0) becomes "FF8000". Alpha is dropped.
    const Color32 c = color;
    std::string text;
    text.reserve(6);
    AppendHexByte(text, c.r);
    AppendHexByte(text, c.g);
    AppendHexByte(text, c.b);
    return text;
}

std::string ColorUtility::ToHtmlStringRGBA(Color color) {
    const Color32 c = color;
    std::string text;
    text.reserve(8);
    AppendHexByte(text, c.r);
    AppendHexByte(text, c.g);
    AppendHexByte(text, c.b);
    AppendHexByte(text, c.a);
    return text;
}

} // namespace engine
