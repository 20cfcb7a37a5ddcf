#pragma once

#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <ranges>
#include <string>
#include <string_view>
#include <vector>

// UTF-8 helpers. All text in the program is UTF-8; these functions count and
// cut it by code points and give the string operations the game code relies on.
//
// Decoding is lenient, and this is the engine's one decoder: the rich-text
// markup (and so every label), input fields and text tweens count characters
// through it. Ill-formed input decodes to one U+FFFD per maximal ill-formed
// subpart, as the Unicode Standard recommends: the longest run of bytes that
// begins a well-formed sequence but cannot be completed ("F0 9F" before "a" is
// one U+FFFD, then "a"), or else one byte that begins nothing (a stray
// continuation byte, C0, C1, F5..FF). Overlong forms, surrogates and code
// points above U+10FFFF are caught at the first byte outside the well-formed
// ranges, so "E0 80 80" is three U+FFFD. Decoding goes on right after the
// bytes each U+FFFD stands for.
// Counting, indexing and cutting follow the same rule, so they always agree
// with Decode().
//
// Comparisons, searching and splitting are ordinal (byte-wise); case mapping
// and case-insensitive comparison cover ASCII letters only.
namespace engine::Utf8 {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';
inline constexpr char32_t kMaxCodePoint = U'\U0010FFFF';

// Decodes the code point that starts at byte `offset` and moves `offset` past
// it. `offset` must be below text.size().
char32_t DecodeNext(std::string_view text, std::size_t& offset);

std::size_t CodePointCount(std::string_view text);

// The code point at code-point position `index`; throws std::out_of_range when
// index >= CodePointCount(text).
char32_t CodePointAt(std::string_view text, std::size_t index);

std::u32string Decode(std::string_view text);
// Decode() into `out`, replacing what it held (its capacity is reused).
void DecodeInto(std::string_view text, std::u32string& out);

// Appends the UTF-8 form of one code point; surrogates and values above
// U+10FFFF are written as U+FFFD.
void AppendCodePoint(std::string& out, char32_t codePoint);
std::string Encode(char32_t codePoint);
std::string Encode(std::u32string_view codePoints);

// `count` code points starting at code point `start` (count = npos: to the
// end). The bytes are copied as they are. Throws std::out_of_range when start
// is past the end or start + count runs past it.
std::string SubstringByCodePoints(std::string_view text, std::size_t start,
                                  std::size_t count = std::string_view::npos);

// True when the whole text is well-formed UTF-8.
bool IsValid(std::string_view text);

// White space as the system's runtime defines it: U+0009..U+000D, U+0020,
// U+0085, U+00A0, U+1680, U+2000..U+200A, U+2028, U+2029, U+202F, U+205F,
// U+3000.
bool IsWhiteSpace(char32_t codePoint);

std::string Trim(std::string_view text);
std::string TrimStart(std::string_view text);
std::string TrimEnd(std::string_view text);

std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

bool StartsWith(std::string_view text, std::string_view prefix);
bool EndsWith(std::string_view text, std::string_view suffix);

// Splits at every separator. Empty pieces are kept unless removeEmpty is set.
// An empty separator string leaves the text whole.
std::vector<std::string> Split(std::string_view text, char separator, bool removeEmpty = false);
std::vector<std::string> Split(std::string_view text, std::string_view separator, bool removeEmpty = false);

// Replaces every occurrence of `from`, scanning left to right without
// overlaps. An empty `from` is a programming error: std::invalid_argument.
std::string Replace(std::string_view text, std::string_view from, std::string_view to);

std::string Join(std::string_view separator, std::initializer_list<std::string_view> parts);

template <std::ranges::input_range Range>
    requires std::convertible_to<std::ranges::range_reference_t<const Range&>, std::string_view>
std::string Join(std::string_view separator, const Range& parts) {
    std::string result;
    bool first = true;
    for (auto&& part : parts) {
        if (!first) {
            result.append(separator);
        }
        first = false;
        result.append(std::string_view(part));
    }
    return result;
}

}  // namespace engine::Utf8
