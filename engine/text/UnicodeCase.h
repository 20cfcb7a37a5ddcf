#pragma once

#include <string>
#include <string_view>

// Lower-casing beyond ASCII: every simple (one code point to one code point)
// lower-case mapping of the Unicode character database, version 14.0.
// Locale-free: the Turkish dotted capital I maps to "i", as in the default
// mapping. Utf8::ToLower stays the ASCII-only form.
namespace engine::UnicodeCase {

char32_t ToLower(char32_t codePoint);
// Decodes (ill-formed bytes become U+FFFD, as everywhere), maps, encodes.
std::string ToLower(std::string_view text);

} // namespace engine::UnicodeCase
