/*
 * Turns text into numbers in two stages. Split peels off white space, currency and sign and takes
 * the digits apart; then ExactInteger works out a 64-bit integer from the digits alone, or
 * RealText rebuilds a plain text for the engine's float and double parsers. Integers thus never
 * pass through floating point and keep all their digits. Booleans take a separate path through
 * word lists. The code holds no mutable shared state.
 */
#include "sdk/core/NumberUtils.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/text/Format.h"

namespace Ovix {

namespace {

// The two boolean word lists, matched whole and ignoring case; the empty
// text is one of the false words.
constexpr std::array<std::string_view, 6> kTrueWords{"1", "true", "t", "yes", "y", "on"};
constexpr std::array<std::string_view, 7> kFalseWords{"0", "false", "f", "no", "n", "off", ""};

// Lowers the text but not the words, so the lists must stay in lower case. The text is not
// trimmed: " yes" matches nothing and yields the caller's default.
template <size_t N>
bool MatchesWord(std::string_view text, const std::array<std::string_view, N>& words) {
    for (std::string_view word : words) {
        if (word.size() != text.size()) continue;
        bool same = true;
        for (size_t i = 0; i < word.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(text[i])) == static_cast<unsigned char>(word[i]);
        if (same) return true;
    }
    return false;
}

// Two bytes in UTF-8, so it is matched and cut as a string, not as one char.
constexpr std::string_view kCurrencySign = "\xC2\xA4";  // the invariant currency sign

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// A number text taken apart: sign, digits before and after the point, exponent.
struct NumberParts {
    bool negative = false;
    std::string whole;
    std::string fraction;
    long exponent = 0;
};

// Removes one currency sign, at the front or else at the back, and trims what is left. The result
// tells Split whether a second try, inside the sign, is still allowed.
bool StripCurrency(std::string_view& text) {
    if (text.starts_with(kCurrencySign)) {
        text = Trim(text.substr(kCurrencySign.size()));
        return true;
    }
    if (text.ends_with(kCurrencySign)) {
        text = Trim(text.substr(0, text.size() - kCurrencySign.size()));
        return true;
    }
    return false;
}

// Reads one sign at the front or the back (not both), and parentheses.
bool StripSign(std::string_view& text, bool& negative) {
    // A sign inside the parentheses is not read, so "(-5)" leaves "-5", which Split then refuses.
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
        text = Trim(text.substr(1, text.size() - 2));
        negative = true;
        return true;
    }
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text = Trim(text.substr(1));
        return true;
    }
    if (!text.empty() && (text.back() == '-' || text.back() == '+')) {
        negative = text.back() == '-';
        text = Trim(text.substr(0, text.size() - 1));
        return true;
    }
    return false;
}

// Peels the outer marks, then reads the rest from left to right. "(¤1,234.50)" becomes negative,
// whole "1234", fraction "50", exponent 0. Both digit strings keep their zeros, because
// ExactInteger counts positions in them.
std::optional<NumberParts> Split(std::string_view input) {
    std::string_view text = Trim(input);
    NumberParts parts;
    // The currency sign may stand outside or inside the sign ("-¤5", "¤-5").
    const bool currency = StripCurrency(text);
    StripSign(text, parts.negative);
    if (!currency) StripCurrency(text);

    size_t i = 0;
    bool seenDigit = false;
    // Commas are dropped wherever they follow a digit, whatever the group size: "1,2,3" reads as
    // 123, but ",5" fails.
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            parts.whole += c;
            seenDigit = true;
        } else if (c == ',' && seenDigit) {
            continue;
        } else {
            break;
        }
    }
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) parts.fraction += text[i];
    }
    // One digit on either side of the point is enough: "5." and ".5" pass, "." does not.
    if (parts.whole.empty() && parts.fraction.empty()) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) expNegative = text[i++] == '-';
        if (i >= text.size()) return std::nullopt;
        long exponent = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            // Stops growing at six digits, so the exponent stays at or below 999999 and cannot
            // overflow; further digits are still consumed.
            if (exponent < 100000) exponent = exponent * 10 + (text[i] - '0');
        }
        parts.exponent = expNegative ? -exponent : exponent;
    }
    // Anything left over, as in "12abc", makes the whole text unreadable instead of giving 12.
    if (i != text.size()) return std::nullopt;
    return parts;
}

// Writes the parts in one plain form for the engine's parsers, without commas or currency: "-.5e3"
// becomes "-0.5e3".
std::string RealText(const NumberParts& parts) {
    std::string text = parts.negative ? "-" : "";
    text += parts.whole.empty() ? "0" : parts.whole;
    if (!parts.fraction.empty()) text += "." + parts.fraction;
    if (parts.exponent != 0) text += "e" + std::to_string(parts.exponent);
    return text;
}

// The exact integer a number text stands for, when no fraction is left once
// the exponent has moved the point.
std::optional<std::int64_t> ExactInteger(const NumberParts& parts) {
    const std::string digits = parts.whole + parts.fraction;
    const long size = static_cast<long>(digits.size());
    // For "1.50e1" the digits are "150" and the point moves from 1 to 2; only a zero lies behind
    // it, so the result is 15. With "1.5" the 5 stays behind the point and the text is refused.
    const long point = static_cast<long>(parts.whole.size()) + parts.exponent;  // digits before the point
    const bool anyDigit = digits.find_first_not_of('0') != std::string::npos;
    // The point lies before every digit, so the value is below 1 and is an integer only if it is
    // zero: "5e-1" is refused, "0e-3" gives 0.
    if (point <= 0) {
        if (anyDigit) return std::nullopt;
        return 0;
    }
    std::string whole;
    if (point >= size) {
        // A nonzero value with more than 20 zeros to append is at least 1e21, while 64 bits end
        // near 9.2e18. Refusing it here also avoids building a huge string for a large exponent.
        if (anyDigit && point - size > 20) return std::nullopt;  // far beyond 64 bits
        whole = digits + std::string(static_cast<size_t>(std::max(0L, point - size)), '0');
    } else {
        if (digits.find_first_not_of('0', static_cast<size_t>(point)) != std::string::npos) return std::nullopt;
        whole = digits.substr(0, static_cast<size_t>(point));
    }
    const size_t firstSignificant = whole.find_first_not_of('0');
    whole = firstSignificant == std::string::npos ? "0" : whole.substr(firstSignificant);
    std::int64_t value = 0;
    // The sign is parsed together with the digits because the magnitude of the lowest 64-bit value
    // does not fit a positive std::int64_t.
    if (!engine::TryParseInt64((parts.negative ? "-" : "") + whole, value)) return std::nullopt;
    return value;
}

} // namespace

bool NumberUtils::ConvertStringToBool(std::string_view text, bool defVal) {
    if (MatchesWord(text, kTrueWords)) return true;
    if (MatchesWord(text, kFalseWords)) return false;
    return defVal;
}

std::int64_t NumberUtils::ConvertStringToLong(std::string_view text, std::int64_t defVal) {
    const auto parts = Split(text);
    if (!parts) return defVal;
    return ExactInteger(*parts).value_or(defVal);
}

int NumberUtils::ConvertStringToInt(std::string_view text, int defVal) {
    const auto parts = Split(text);
    if (!parts) return defVal;
    const auto value = ExactInteger(*parts);
    // The range is checked in 64 bits before narrowing, so 2147483648 gives the default and does
    // not wrap.
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max()) return defVal;
    return static_cast<int>(*value);
}

float NumberUtils::ConvertStringToFloat(std::string_view text, float defVal) {
    const auto parts = Split(text);
    float value = defVal;
    // Returns defVal itself on failure, so nothing depends on what the parser left in value.
    if (!parts || !engine::TryParseFloat(RealText(*parts), value)) return defVal;
    return value;
}

double NumberUtils::ConvertStringToDouble(std::string_view text, double defVal) {
    const auto parts = Split(text);
    double value = defVal;
    if (!parts || !engine::TryParseDouble(RealText(*parts), value)) return defVal;
    return value;
}

std::string NumberUtils::ConvertNumberToString(int value) { return engine::ToText(value); }
std::string NumberUtils::ConvertNumberToString(std::int64_t value) { return engine::ToText(value); }
std::string NumberUtils::ConvertNumberToString(float value) { return engine::ToText(value); }
std::string NumberUtils::ConvertNumberToString(double value) { return engine::ToText(value); }

// Takes the largest unit first and passes the remainder down: 93784 s gives 1 day, leaving 7384; 2
// hours, leaving 184; 3 minutes, leaving 4 seconds.
TimeParams NumberUtils::GetTimeParamsFromSeconds(float timeSecs) {
    // NaN fails this comparison too and counts as 0.
    const double secs = timeSecs > 0.0f ? static_cast<double>(timeSecs) : 0.0;
    TimeParams params;
    params.days = static_cast<int>(std::floor(secs / 86400.0));
    double rest = secs - params.days * 86400.0;
    params.hours = static_cast<int>(std::floor(rest / 3600.0));
    rest -= params.hours * 3600.0;
    params.minutes = static_cast<int>(std::floor(rest / 60.0));
    rest -= params.minutes * 60.0;
    params.seconds = static_cast<int>(std::floor(rest));
    return params;
}

} // namespace Ovix
