/*
 * Turns text into int, 64-bit integer, float and double values without consulting the locale. Each
 * type has a Try function that returns false on bad input and a throwing function built on top of
 * it. Both routes run through two templates, one for integers and one for reals, which trim the
 * text, split off the sign and hand the bare digits to std::from_chars. The output argument is
 * written only on success, so a caller's default survives a failed Try call.
 */
#include "engine/text/Format.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <system_error>
#include <type_traits>

#include "engine/text/Utf8.h"
#include "engine/text/detail/NumberSymbols.h"

// Invariant parsing of the texts the formatting side writes (and of what
// players and files type): see Format.h for the accepted forms.
namespace engine {

namespace {

using detail::IsAsciiDigit;
using detail::kNaN;
using detail::kPositiveInfinity;

bool IsParseWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Trailing NUL characters go along with the white space, in any mix, but leading ones stay and
// make the parse fail.
std::string_view TrimParseWhiteSpace(std::string_view text) {
    while (!text.empty() && IsParseWhiteSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (IsParseWhiteSpace(text.back()) || text.back() == '\0')) {
        text.remove_suffix(1);
    }
    return text;
}

// Splits off a leading sign; false when nothing but the sign is left.
bool TakeSign(std::string_view& text, bool& negative) {
    negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    return !text.empty();
}

template <typename Int>
bool ParseInteger(std::string_view text, Int& value) {
    text = TrimParseWhiteSpace(text);
    bool negative = false;
    // Only one sign is taken off, so "--5" still starts with a sign here and is refused.
    if (!TakeSign(text, negative) || !IsAsciiDigit(text.front())) {
        return false;
    }
    // The magnitude is read unsigned because the lowest value's magnitude is one more than the
    // highest value: 2147483648 for a 32-bit integer.
    std::uint64_t magnitude = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    // The end pointer must reach the end of the text, otherwise "12a" would read as 12.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return false;
    }
    using Unsigned = std::make_unsigned_t<Int>;
    const auto maxPositive = static_cast<std::uint64_t>(std::numeric_limits<Int>::max());
    if (negative) {
        if (magnitude > maxPositive + 1) {
            return false;
        }
        // The negation runs in the unsigned type, where wrapping is defined. For int, 0 -
        // 2147483648 wraps to 2147483648, which converts to the lowest int; negating a signed
        // value there would overflow.
        value = static_cast<Int>(static_cast<Unsigned>(0) - static_cast<Unsigned>(magnitude));
    } else {
        if (magnitude > maxPositive) {
            return false;
        }
        value = static_cast<Int>(magnitude);
    }
    return true;
}

// Checks digits[.digits][(e|E)[sign]digits] with at least one mantissa digit,
// and says whether the value's magnitude is at least 1 (for telling overflow
// from underflow when the reader reports a value out of range).
bool IsRealSyntax(std::string_view text, bool& magnitudeAtLeastOne) {
    std::size_t i = 0;
    int mantissaDigits = 0;
    int leadingExponent = 0;  // decimal exponent of the first non-zero digit
    bool seenNonZero = false;
    int integerDigits = 0;
    while (i < text.size() && IsAsciiDigit(text[i])) {
        if (seenNonZero || text[i] != '0') {
            seenNonZero = true;
            ++integerDigits;
        }
        ++mantissaDigits;
        ++i;
    }
    // Leading zeros are not counted, so "0250" has three integer digits and a leading exponent of
    // 2.
    if (seenNonZero) {
        leadingExponent = integerDigits - 1;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        int position = 0;
        while (i < text.size() && IsAsciiDigit(text[i])) {
            // Digits after the point have the exponents -1, -2 and so on, so "0.004" gets a
            // leading exponent of -3.
            --position;
            if (!seenNonZero && text[i] != '0') {
                seenNonZero = true;
                leadingExponent = position;
            }
            ++mantissaDigits;
            ++i;
        }
    }
    // A lone "." and a bare "e5" end here.
    if (mantissaDigits == 0) {
        return false;
    }
    long long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        if (i >= text.size() || !IsAsciiDigit(text[i])) {
            return false;
        }
        while (i < text.size() && IsAsciiDigit(text[i])) {
            // The cap keeps a long run of exponent digits from overflowing while staying far
            // outside the range of float and double.
            exponent = std::min(exponent * 10 + (text[i] - '0'), 1'000'000'000LL);
            ++i;
        }
        if (negativeExponent) {
            exponent = -exponent;
        }
    }
    if (i != text.size()) {
        return false;
    }
    // "0.004e3" gives -3 + 3 = 0, so true (the value is 4); "0.004e2" gives -1, so false. A zero
    // mantissa gives false whatever its exponent.
    magnitudeAtLeastOne = seenNonZero && leadingExponent + exponent >= 0;
    return true;
}

template <typename Real>
bool ParseReal(std::string_view text, Real& value) {
    text = TrimParseWhiteSpace(text);
    bool negative = false;
    if (!TakeSign(text, negative)) {
        return false;
    }
    // The symbols are compared after the sign is gone, so a leading minus selects negative
    // infinity. For NaN the sign has no effect.
    if (Utf8::EqualsIgnoreCase(text, kPositiveInfinity) || text == "\xE2\x88\x9E") {  // U+221E
        value = negative ? -std::numeric_limits<Real>::infinity() : std::numeric_limits<Real>::infinity();
        return true;
    }
    if (Utf8::EqualsIgnoreCase(text, kNaN)) {
        value = std::numeric_limits<Real>::quiet_NaN();
        return true;
    }
    bool magnitudeAtLeastOne = false;
    // Checking the syntax first also shuts out words such as "inf" that std::from_chars would read
    // by itself.
    if (!IsRealSyntax(text, magnitudeAtLeastOne)) {
        return false;
    }
    Real parsed = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), parsed, std::chars_format::general);
    // The reader uses the same error for both ends of the range. For a double, "1e400" is refused
    // while "1e-400" becomes zero.
    if (result.ec == std::errc::result_out_of_range) {
        if (magnitudeAtLeastOne) {
            return false;  // too large for the type
        }
        parsed = 0;  // too small: reads as zero
    } else if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return false;
    }
    // Applying the sign last gives "-0" its negative zero.
    value = negative ? -parsed : parsed;
    return true;
}

// The message quotes the caller's text as passed in, before any trimming.
[[noreturn]] void ThrowParseError(std::string_view text, std::string_view what) {
    throw std::invalid_argument("Parse: \"" + std::string(text) + "\" is not " + std::string(what));
}

}  // namespace

// The type of the output argument selects the template instance, and with it the accepted range.
bool TryParseInt(std::string_view text, int& value) { return ParseInteger(text, value); }
bool TryParseInt64(std::string_view text, std::int64_t& value) { return ParseInteger(text, value); }
bool TryParseFloat(std::string_view text, float& value) { return ParseReal(text, value); }
bool TryParseDouble(std::string_view text, double& value) { return ParseReal(text, value); }

int ParseInt(std::string_view text) {
    int value = 0;
    if (!TryParseInt(text, value)) {
        ThrowParseError(text, "a 32-bit integer");
    }
    return value;
}

std::int64_t ParseInt64(std::string_view text) {
    std::int64_t value = 0;
    if (!TryParseInt64(text, value)) {
        ThrowParseError(text, "a 64-bit integer");
    }
    return value;
}

float ParseFloat(std::string_view text) {
    float value = 0;
    if (!TryParseFloat(text, value)) {
        ThrowParseError(text, "a float");
    }
    return value;
}

double ParseDouble(std::string_view text) {
    double value = 0;
    if (!TryParseDouble(text, value)) {
        ThrowParseError(text, "a double");
    }
    return value;
}

}  // namespace engine
