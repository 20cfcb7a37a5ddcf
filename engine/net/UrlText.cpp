/*
 * Turns text into form-style URL escapes and back, and cuts an address down to what a log may
 * show. The functions share no state: each reads a view and returns a new string. Escaping works
 * byte by byte, so a UTF-8 character of two bytes becomes two %XX groups and decodes to the same
 * bytes.
 */
#include "engine/net/UrlText.h"

namespace engine {

namespace {

bool KeptAsIs(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.' || c == '~';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

} // namespace

std::string EscapeURL(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (const char ch : text) {
        // Without the cast, a byte of 0x80 or more could be a negative char, and its shifted value
        // would index kHex below zero.
        const auto c = static_cast<unsigned char>(ch);
        if (KeptAsIs(c)) {
            out.push_back(ch);
        } else if (c == ' ') {
            out.push_back('+');
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0F]);
        }
    }
    return out;
}

std::string UnEscapeURL(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out.push_back(' ');
        } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            // "%2F" gives 2 * 16 + 15 = 47, the '/' byte. The size test lets an escape end exactly
            // at the last character, while "%2" falls through and keeps its '%'.
            out.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::string UrlForLog(std::string_view url) {
    const size_t schemeEnd = url.find("://");
    const size_t authorityStart = schemeEnd == std::string_view::npos ? 0 : schemeEnd + 3;
    const size_t cut = url.find_first_of("?#", authorityStart);
    std::string_view kept = url.substr(0, cut);
    // Credentials in the authority ("user:secret@host") stay out of logs too.
    const size_t pathStart = kept.find('/', authorityStart);
    // With no path, pathStart is npos and the count becomes huge; substr clamps it to the end of
    // the text.
    const std::string_view authority = kept.substr(authorityStart, pathStart - authorityStart);
    const size_t at = authority.rfind('@');
    if (at == std::string_view::npos) return std::string(kept);
    std::string out(kept.substr(0, authorityStart));
    out += authority.substr(at + 1);
    if (pathStart != std::string_view::npos) out += kept.substr(pathStart);
    return out;
}

} // namespace engine
