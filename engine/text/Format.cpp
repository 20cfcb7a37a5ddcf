#include "engine/text/Format.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "engine/text/Utf8.h"

namespace engine {

namespace {

// Invariant number symbols.
constexpr char kDecimalPoint = '.';
constexpr char kGroupSeparator = ',';
constexpr int kGroupSize = 3;
constexpr std::string_view kPercentSymbol = "%";
constexpr std::string_view kPerMilleSymbol = "\xE2\x80\xB0";  // U+2030
constexpr std::string_view kCurrencySymbol = "\xC2\xA4";      // U+00A4, the invariant currency sign
constexpr std::string_view kNaN = "NaN";
constexpr std::string_view kPositiveInfinity = "Infinity";
constexpr std::string_view kNegativeInfinity = "-Infinity";

// Default precisions of the standard formats.
constexpr int kDefaultFixedDigits = 2;     // C, F, N, P
constexpr int kDefaultExponentDigits = 6;  // E

// The shortest text of a real uses fixed notation while its digits before the
// decimal point number at most max(significant digits, this) - so the
// exponent form starts at 1E+15 for short texts.
constexpr int kDoubleGeneralDigits = 15;
constexpr int kFloatGeneralDigits = 15;

// Custom formats work on this many significant digits of a real.
constexpr int kDoubleCustomDigits = 15;
constexpr int kFloatCustomDigits = 7;

// Largest precision a standard format accepts ("F999"); anything longer is a
// mistake, not a request for a megabyte of zeros.
constexpr int kMaxPrecision = 999;

// A number as decimal digits: value = 0.d1d2d3... * 10^scale, with no leading
// or trailing zeros in `digits` (empty for zero, whose scale is 0).
struct DecimalNumber {
    std::string digits;
    int scale = 0;
    bool negative = false;
    bool isInteger = false;
};

void TrimTrailingZeros(DecimalNumber& number) {
    while (!number.digits.empty() && number.digits.back() == '0') {
        number.digits.pop_back();
    }
    if (number.digits.empty()) {
        number.scale = 0;
    }
}

DecimalNumber FromInteger(std::uint64_t magnitude, bool negative) {
    DecimalNumber number;
    number.isInteger = true;
    number.negative = negative && magnitude != 0;
    if (magnitude == 0) {
        return number;
    }
    std::array<char, 24> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude);
    number.digits.assign(buffer.data(), result.ptr);
    number.scale = static_cast<int>(number.digits.size());
    TrimTrailingZeros(number);
    return number;
}

// Number of decimals in the exact expansion of a finite double: the power of
// two of its lowest set bit, negated (0 for integers).
int ExactFractionDigits(double magnitude) {
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const int biased = static_cast<int>((bits >> 52) & 0x7FFu);
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    int exponent = 0;
    if (biased == 0) {
        exponent = -1074;
    } else {
        mantissa |= std::uint64_t{1} << 52;
        exponent = biased - 1075;
    }
    if (mantissa == 0) {
        return 0;
    }
    const int lowest = exponent + std::countr_zero(mantissa);
    return lowest < 0 ? -lowest : 0;
}

// Every decimal digit of the binary value. std::to_chars prints them exactly
// when asked for as many decimals as the value has.
DecimalNumber ExactDecimal(double value) {
    DecimalNumber number;
    number.negative = std::signbit(value);
    const double magnitude = std::fabs(value);
    if (magnitude == 0.0) {
        return number;
    }
    // Up to 309 integer digits or 1074 decimals (never both), plus "0.".
    std::array<char, 1100> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                      std::chars_format::fixed, ExactFractionDigits(magnitude));
    const std::string_view text(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
    const std::size_t point = text.find('.');
    const std::string_view integerPart = text.substr(0, point);
    const std::string_view fractionPart =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    std::string all;
    all.reserve(integerPart.size() + fractionPart.size());
    all.append(integerPart);
    all.append(fractionPart);
    const std::size_t firstNonZero = all.find_first_not_of('0');
    number.digits = all.substr(firstNonZero);
    number.scale = static_cast<int>(integerPart.size()) - static_cast<int>(firstNonZero);
    TrimTrailingZeros(number);
    return number;
}

// The shortest digits that read back to the same value.
template <typename Real>
DecimalNumber ShortestDecimal(Real value) {
    DecimalNumber number;
    number.negative = std::signbit(value);
    const Real magnitude = std::fabs(value);
    if (magnitude == Real(0)) {
        return number;
    }
    std::array<char, 64> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude, std::chars_format::scientific);
    const std::string_view text(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
    const std::size_t e = text.find('e');
    for (const char c : text.substr(0, e)) {
        if (c != '.') {
            number.digits.push_back(c);
        }
    }
    int exponent = 0;
    std::string_view exponentText = text.substr(e + 1);
    if (!exponentText.empty() && exponentText.front() == '+') {
        exponentText.remove_prefix(1);
    }
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    number.scale = exponent + 1;
    TrimTrailingZeros(number);
    return number;
}

// Keeps `position` digits and rounds half away from zero on the next one.
// The digits are exact (or already the wanted significant digits), so a next
// digit of 5 or more means the dropped part is at least one half.
void RoundNumber(DecimalNumber& number, int position) {
    std::string& digits = number.digits;
    int kept = 0;
    while (kept < position && kept < static_cast<int>(digits.size())) {
        ++kept;
    }
    if (kept == position && kept < static_cast<int>(digits.size()) && digits[static_cast<std::size_t>(kept)] >= '5') {
        while (kept > 0 && digits[static_cast<std::size_t>(kept - 1)] == '9') {
            --kept;
        }
        if (kept > 0) {
            ++digits[static_cast<std::size_t>(kept - 1)];
        } else {
            ++number.scale;
            digits[0] = '1';
            kept = 1;
        }
    } else {
        while (kept > 0 && digits[static_cast<std::size_t>(kept - 1)] == '0') {
            --kept;
        }
    }
    digits.resize(static_cast<std::size_t>(kept));
    if (kept == 0) {
        // Integers have no negative zero; reals keep the sign for the
        // standard formats ("-0.00").
        if (number.isInteger) {
            number.negative = false;
        }
        number.scale = 0;
    }
}

[[noreturn]] void ThrowBadSpecifier(std::string_view format, std::string_view typeName) {
    throw std::invalid_argument("Format: \"" + std::string(format) + "\" is not a valid format for " +
                                std::string(typeName));
}

// A standard format: one letter and an optional precision ("F2"). Returns
// '\0' for a custom format; precision is -1 when not given.
char ParseStandardSpecifier(std::string_view format, int& precision, std::string_view typeName) {
    precision = -1;
    if (format.empty()) {
        return 'G';
    }
    const char letter = format[0];
    if (!((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z'))) {
        return '\0';
    }
    std::size_t i = 1;
    int value = 0;
    while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
        value = value * 10 + (format[i] - '0');
        if (value > kMaxPrecision) {
            ThrowBadSpecifier(format, typeName);
        }
        ++i;
    }
    if (i != format.size()) {
        return '\0';
    }
    precision = i > 1 ? value : -1;
    return letter;
}

void AppendExponent(std::string& out, int exponent, char exponentChar, int minDigits, bool positiveSign) {
    out.push_back(exponentChar);
    if (exponent < 0) {
        out.push_back('-');
        exponent = -exponent;
    } else if (positiveSign) {
        out.push_back('+');
    }
    std::array<char, 16> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), exponent);
    const auto length = static_cast<int>(result.ptr - buffer.data());
    for (int i = length; i < minDigits; ++i) {
        out.push_back('0');
    }
    out.append(buffer.data(), result.ptr);
}

void AppendFixed(std::string& out, const DecimalNumber& number, int decimals, bool grouped) {
    int position = number.scale;
    std::size_t cursor = 0;
    const auto nextDigit = [&]() { return cursor < number.digits.size() ? number.digits[cursor++] : '0'; };
    if (position > 0) {
        const std::size_t start = out.size();
        for (int i = 0; i < position; ++i) {
            out.push_back(nextDigit());
        }
        if (grouped) {
            for (int at = position - kGroupSize; at > 0; at -= kGroupSize) {
                out.insert(start + static_cast<std::size_t>(at), 1, kGroupSeparator);
            }
        }
    } else {
        out.push_back('0');
    }
    if (decimals > 0) {
        out.push_back(kDecimalPoint);
        if (position < 0) {
            const int zeros = std::min(-position, decimals);
            out.append(static_cast<std::size_t>(zeros), '0');
            decimals -= zeros;
        }
        for (; decimals > 0; --decimals) {
            out.push_back(nextDigit());
        }
    }
}

void AppendScientific(std::string& out, const DecimalNumber& number, int significantDigits, char exponentChar) {
    std::size_t cursor = 0;
    const auto nextDigit = [&]() { return cursor < number.digits.size() ? number.digits[cursor++] : '0'; };
    out.push_back(nextDigit());
    if (significantDigits != 1) {
        out.push_back(kDecimalPoint);
    }
    while (--significantDigits > 0) {
        out.push_back(nextDigit());
    }
    const int exponent = number.digits.empty() ? 0 : number.scale - 1;
    AppendExponent(out, exponent, exponentChar, 3, true);
}

// General layout: fixed while the number has at most maxDigits digits before
// the point and its exponent is -4 or more, otherwise "d.dddE+XX".
void AppendGeneral(std::string& out, const DecimalNumber& number, int maxDigits, char exponentChar) {
    int position = number.scale;
    bool scientific = false;
    if (position > maxDigits || position < -3) {
        position = 1;
        scientific = true;
    }
    std::size_t cursor = 0;
    if (position > 0) {
        do {
            out.push_back(cursor < number.digits.size() ? number.digits[cursor++] : '0');
        } while (--position > 0);
    } else {
        out.push_back('0');
    }
    if (cursor < number.digits.size() || position < 0) {
        out.push_back(kDecimalPoint);
        for (; position < 0; ++position) {
            out.push_back('0');
        }
        out.append(number.digits, cursor);
    }
    if (scientific) {
        AppendExponent(out, number.scale - 1, exponentChar, 2, true);
    }
}

// C, E, F, G (with precision), N, P on a number whose digits are exact.
void AppendStandard(std::string& out, DecimalNumber& number, char letter, int precision, std::string_view format,
                    std::string_view typeName) {
    switch (letter) {
        case 'C':
        case 'c': {
            const int decimals = precision < 0 ? kDefaultFixedDigits : precision;
            RoundNumber(number, number.scale + decimals);
            if (number.negative) {
                out.push_back('(');
            }
            out.append(kCurrencySymbol);
            AppendFixed(out, number, decimals, true);
            if (number.negative) {
                out.push_back(')');
            }
            return;
        }
        case 'F':
        case 'f':
        case 'N':
        case 'n': {
            const int decimals = precision < 0 ? kDefaultFixedDigits : precision;
            RoundNumber(number, number.scale + decimals);
            if (number.negative) {
                out.push_back('-');
            }
            AppendFixed(out, number, decimals, letter == 'N' || letter == 'n');
            return;
        }
        case 'E':
        case 'e': {
            const int significant = (precision < 0 ? kDefaultExponentDigits : precision) + 1;
            RoundNumber(number, significant);
            if (number.negative) {
                out.push_back('-');
            }
            AppendScientific(out, number, significant, letter);
            return;
        }
        case 'G':
        case 'g': {
            int maxDigits = precision;
            if (maxDigits < 1) {
                maxDigits = static_cast<int>(number.digits.size());
            }
            RoundNumber(number, maxDigits);
            if (number.negative) {
                out.push_back('-');
            }
            AppendGeneral(out, number, maxDigits, letter == 'G' ? 'E' : 'e');
            return;
        }
        case 'P':
        case 'p': {
            const int decimals = precision < 0 ? kDefaultFixedDigits : precision;
            number.scale += 2;
            RoundNumber(number, number.scale + decimals);
            if (number.negative) {
                out.push_back('-');
            }
            AppendFixed(out, number, decimals, true);
            out.push_back(' ');
            out.append(kPercentSymbol);
            return;
        }
        default:
            ThrowBadSpecifier(format, typeName);
    }
}

bool IsPerMilleAt(std::string_view format, std::size_t index) {
    return format.substr(index, kPerMilleSymbol.size()) == kPerMilleSymbol;
}

// Start of section `section` (1: negative, 2: zero) of a custom format, or 0
// when the format has no such section or it is empty.
std::size_t FindSection(std::string_view format, int section) {
    if (section == 0) {
        return 0;
    }
    std::size_t src = 0;
    while (src < format.size()) {
        const char ch = format[src++];
        switch (ch) {
            case '\'':
            case '"':
                while (src < format.size() && format[src++] != ch) {
                }
                break;
            case '\\':
                if (src < format.size()) {
                    ++src;
                }
                break;
            case ';':
                if (--section != 0) {
                    break;
                }
                if (src < format.size() && format[src] != ';') {
                    return src;
                }
                return 0;
            default:
                break;
        }
    }
    return 0;
}

// Custom numeric format ("#,##0.00", "0.#", "00;(00);zero", "0.00E+00").
void AppendCustom(std::string& out, DecimalNumber& number, std::string_view format) {
    std::size_t section = FindSection(format, number.digits.empty() ? 2 : number.negative ? 1 : 0);

    int digitCount = 0;
    int decimalPos = -1;
    int firstDigit = std::numeric_limits<int>::max();
    int lastDigit = 0;
    bool scientific = false;
    int thousandPos = -1;
    int thousandCount = 0;
    bool thousandSeps = false;

    // First pass over the section: count placeholders, find the decimal
    // point, grouping and scaling commas, percent signs and an exponent.
    while (true) {
        digitCount = 0;
        decimalPos = -1;
        firstDigit = std::numeric_limits<int>::max();
        lastDigit = 0;
        scientific = false;
        thousandPos = -1;
        thousandCount = 0;
        thousandSeps = false;
        int scaleAdjust = 0;
        std::size_t src = section;
        while (src < format.size() && format[src] != ';') {
            const char ch = format[src++];
            switch (ch) {
                case '#':
                    ++digitCount;
                    break;
                case '0':
                    if (firstDigit == std::numeric_limits<int>::max()) {
                        firstDigit = digitCount;
                    }
                    ++digitCount;
                    lastDigit = digitCount;
                    break;
                case '.':
                    if (decimalPos < 0) {
                        decimalPos = digitCount;
                    }
                    break;
                case ',':
                    if (digitCount > 0 && decimalPos < 0) {
                        if (thousandPos >= 0) {
                            if (thousandPos == digitCount) {
                                ++thousandCount;
                                break;
                            }
                            thousandSeps = true;
                        }
                        thousandPos = digitCount;
                        thousandCount = 1;
                    }
                    break;
                case '%':
                    scaleAdjust += 2;
                    break;
                case '\'':
                case '"':
                    while (src < format.size() && format[src++] != ch) {
                    }
                    break;
                case '\\':
                    if (src < format.size()) {
                        ++src;
                    }
                    break;
                case 'E':
                case 'e':
                    if ((src < format.size() && format[src] == '0') ||
                        (src + 1 < format.size() && (format[src] == '+' || format[src] == '-') &&
                         format[src + 1] == '0')) {
                        while (++src < format.size() && format[src] == '0') {
                        }
                        scientific = true;
                    }
                    break;
                default:
                    if (IsPerMilleAt(format, src - 1)) {
                        scaleAdjust += 3;
                        src += kPerMilleSymbol.size() - 1;
                    }
                    break;
            }
        }
        if (decimalPos < 0) {
            decimalPos = digitCount;
        }
        if (thousandPos >= 0) {
            if (thousandPos == decimalPos) {
                // Commas right before the point divide by a thousand each.
                scaleAdjust -= thousandCount * 3;
            } else {
                thousandSeps = true;
            }
        }
        if (!number.digits.empty()) {
            number.scale += scaleAdjust;
            const int position = scientific ? digitCount : number.scale + digitCount - decimalPos;
            RoundNumber(number, position);
            if (number.digits.empty()) {
                // Rounded to zero: the zero section takes over when there is one.
                const std::size_t zeroSection = FindSection(format, 2);
                if (zeroSection != section) {
                    section = zeroSection;
                    continue;
                }
            }
        } else {
            if (number.isInteger) {
                number.negative = false;
            }
            number.scale = 0;
        }
        break;
    }

    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    int digPos = 0;
    int adjust = 0;
    if (scientific) {
        digPos = decimalPos;
        adjust = 0;
    } else {
        digPos = std::max(number.scale, decimalPos);
        adjust = number.scale - decimalPos;
    }

    // Digit positions (counted from the point) after which a group separator
    // goes; the output runs forwards, so they are worked out up front.
    std::vector<int> separatorPositions;
    int separatorIndex = -1;
    if (thousandSeps) {
        const int totalDigits = digPos + (adjust < 0 ? adjust : 0);
        const int numDigits = std::max(firstDigit, totalDigits);
        for (int groupTotal = kGroupSize; numDigits > groupTotal; groupTotal += kGroupSize) {
            separatorPositions.push_back(groupTotal);
            ++separatorIndex;
        }
    }
    const auto separatorAfter = [&]() {
        if (thousandSeps && digPos > 1 && separatorIndex >= 0 &&
            digPos == separatorPositions[static_cast<std::size_t>(separatorIndex)] + 1) {
            out.push_back(kGroupSeparator);
            --separatorIndex;
        }
    };

    // A negative number that rounds to zero prints no minus sign; sections of
    // their own (negative, zero) carry their own signs.
    if (number.negative && section == 0 && !number.digits.empty()) {
        out.push_back('-');
    }

    bool decimalWritten = false;
    std::size_t cursor = 0;
    const auto hasDigit = [&]() { return cursor < number.digits.size(); };
    std::size_t src = section;
    while (src < format.size() && format[src] != ';') {
        const char ch = format[src++];
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            // More integer digits than placeholders: they all go before the
            // first placeholder.
            while (adjust > 0) {
                out.push_back(hasDigit() ? number.digits[cursor++] : '0');
                separatorAfter();
                --digPos;
                --adjust;
            }
        }
        switch (ch) {
            case '#':
            case '0': {
                char digit = '\0';
                if (adjust < 0) {
                    ++adjust;
                    digit = digPos <= firstDigit ? '0' : '\0';
                } else {
                    digit = hasDigit() ? number.digits[cursor++] : (digPos > lastDigit ? '0' : '\0');
                }
                if (digit != '\0') {
                    out.push_back(digit);
                    separatorAfter();
                }
                --digPos;
                break;
            }
            case '.':
                if (digPos != 0 || decimalWritten) {
                    break;
                }
                if (lastDigit < 0 || (decimalPos < digitCount && hasDigit())) {
                    out.push_back(kDecimalPoint);
                    decimalWritten = true;
                }
                break;
            case '%':
                out.append(kPercentSymbol);
                break;
            case ',':
                break;
            case '\'':
            case '"':
                while (src < format.size() && format[src] != ch) {
                    out.push_back(format[src++]);
                }
                if (src < format.size()) {
                    ++src;
                }
                break;
            case '\\':
                if (src < format.size()) {
                    out.push_back(format[src++]);
                }
                break;
            case 'E':
            case 'e': {
                if (!scientific) {
                    // Not an exponent (or the second one): copied as text.
                    out.push_back(ch);
                    if (src < format.size()) {
                        if (format[src] == '+' || format[src] == '-') {
                            out.push_back(format[src++]);
                        }
                        while (src < format.size() && format[src] == '0') {
                            out.push_back(format[src++]);
                        }
                    }
                    break;
                }
                bool positiveSign = false;
                int minDigits = 0;
                if (src < format.size() && format[src] == '0') {
                    ++minDigits;
                } else if (src + 1 < format.size() && format[src] == '+' && format[src + 1] == '0') {
                    positiveSign = true;
                } else if (src + 1 < format.size() && format[src] == '-' && format[src + 1] == '0') {
                    // "E-0": a sign only for negative exponents.
                } else {
                    out.push_back(ch);
                    break;
                }
                while (++src < format.size() && format[src] == '0') {
                    ++minDigits;
                }
                minDigits = std::min(minDigits, 10);
                const int exponent = number.digits.empty() ? 0 : number.scale - decimalPos;
                AppendExponent(out, exponent, ch, minDigits, positiveSign);
                scientific = false;
                break;
            }
            default:
                if (IsPerMilleAt(format, src - 1)) {
                    out.append(kPerMilleSymbol);
                    src += kPerMilleSymbol.size() - 1;
                } else {
                    out.push_back(ch);
                }
                break;
        }
    }
}

void AppendInteger(std::string& out, std::uint64_t magnitude, bool negative, int bits, std::string_view format) {
    constexpr std::string_view typeName = "an integer";
    int precision = -1;
    const char letter = ParseStandardSpecifier(format, precision, typeName);
    if (letter == '\0') {
        DecimalNumber number = FromInteger(magnitude, negative);
        AppendCustom(out, number, format);
        return;
    }
    const char upper = (letter >= 'a' && letter <= 'z') ? static_cast<char>(letter - 'a' + 'A') : letter;
    if ((upper == 'G' && precision < 1) || upper == 'D') {
        std::array<char, 24> buffer{};
        const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude);
        if (negative) {
            out.push_back('-');
        }
        const auto length = static_cast<int>(result.ptr - buffer.data());
        for (int i = length; i < precision; ++i) {
            out.push_back('0');
        }
        out.append(buffer.data(), result.ptr);
        return;
    }
    if (upper == 'X') {
        // Negative values print as the two's complement of their own width.
        std::uint64_t raw = magnitude;
        if (negative) {
            raw = ~magnitude + 1;
            if (bits < 64) {
                raw &= (std::uint64_t{1} << bits) - 1;
            }
        }
        std::array<char, 24> buffer{};
        const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), raw, 16);
        const auto length = static_cast<int>(result.ptr - buffer.data());
        for (int i = length; i < precision; ++i) {
            out.push_back('0');
        }
        for (const char* p = buffer.data(); p != result.ptr; ++p) {
            const char c = *p;
            out.push_back(letter == 'X' && c >= 'a' && c <= 'f' ? static_cast<char>(c - 'a' + 'A') : c);
        }
        return;
    }
    DecimalNumber number = FromInteger(magnitude, negative);
    AppendStandard(out, number, letter, precision, format, typeName);
}

template <typename Real>
void AppendReal(std::string& out, Real value, std::string_view format) {
    constexpr bool isFloat = std::same_as<Real, float>;
    constexpr std::string_view typeName = isFloat ? "a float" : "a double";
    if (std::isnan(value)) {
        out.append(kNaN);
        return;
    }
    if (std::isinf(value)) {
        out.append(value < 0 ? kNegativeInfinity : kPositiveInfinity);
        return;
    }
    int precision = -1;
    const char letter = ParseStandardSpecifier(format, precision, typeName);
    if (letter == '\0') {
        DecimalNumber number = ExactDecimal(static_cast<double>(value));
        RoundNumber(number, isFloat ? kFloatCustomDigits : kDoubleCustomDigits);
        AppendCustom(out, number, format);
        return;
    }
    if (letter == 'R' || letter == 'r' || ((letter == 'G' || letter == 'g') && precision < 1)) {
        DecimalNumber number = ShortestDecimal(value);
        const int generalDigits = isFloat ? kFloatGeneralDigits : kDoubleGeneralDigits;
        const int maxDigits = std::max(static_cast<int>(number.digits.size()), generalDigits);
        if (number.negative) {
            out.push_back('-');
        }
        AppendGeneral(out, number, maxDigits, (letter == 'R' || letter == 'G') ? 'E' : 'e');
        return;
    }
    if (letter == 'D' || letter == 'd' || letter == 'X' || letter == 'x') {
        ThrowBadSpecifier(format, typeName);
    }
    DecimalNumber number = ExactDecimal(static_cast<double>(value));
    AppendStandard(out, number, letter, precision, format, typeName);
}

[[noreturn]] void ThrowBadComposite(std::string_view composite, std::size_t position, std::string_view problem) {
    throw std::invalid_argument("Format: " + std::string(problem) + " at position " + std::to_string(position) +
                                " in \"" + std::string(composite) + "\"");
}

constexpr bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// Index and alignment values of a format item stay below a million.
constexpr int kMaxItemNumber = 1'000'000;

int ReadItemNumber(std::string_view composite, std::size_t& pos) {
    const std::size_t start = pos;
    int value = 0;
    while (pos < composite.size() && IsAsciiDigit(composite[pos])) {
        value = value * 10 + (composite[pos] - '0');
        if (value >= kMaxItemNumber) {
            ThrowBadComposite(composite, start, "number too large in format item");
        }
        ++pos;
    }
    return value;
}

void SkipSpaces(std::string_view composite, std::size_t& pos) {
    while (pos < composite.size() && composite[pos] == ' ') {
        ++pos;
    }
}

bool IsParseWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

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
    if (!TakeSign(text, negative) || !IsAsciiDigit(text.front())) {
        return false;
    }
    std::uint64_t magnitude = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return false;
    }
    using Unsigned = std::make_unsigned_t<Int>;
    const auto maxPositive = static_cast<std::uint64_t>(std::numeric_limits<Int>::max());
    if (negative) {
        if (magnitude > maxPositive + 1) {
            return false;
        }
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
    if (seenNonZero) {
        leadingExponent = integerDigits - 1;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        int position = 0;
        while (i < text.size() && IsAsciiDigit(text[i])) {
            --position;
            if (!seenNonZero && text[i] != '0') {
                seenNonZero = true;
                leadingExponent = position;
            }
            ++mantissaDigits;
            ++i;
        }
    }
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
    if (Utf8::EqualsIgnoreCase(text, kPositiveInfinity) || text == "\xE2\x88\x9E") {  // U+221E
        value = negative ? -std::numeric_limits<Real>::infinity() : std::numeric_limits<Real>::infinity();
        return true;
    }
    if (Utf8::EqualsIgnoreCase(text, kNaN)) {
        value = std::numeric_limits<Real>::quiet_NaN();
        return true;
    }
    bool magnitudeAtLeastOne = false;
    if (!IsRealSyntax(text, magnitudeAtLeastOne)) {
        return false;
    }
    Real parsed = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), parsed, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        if (magnitudeAtLeastOne) {
            return false;  // too large for the type
        }
        parsed = 0;  // too small: reads as zero
    } else if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return false;
    }
    value = negative ? -parsed : parsed;
    return true;
}

[[noreturn]] void ThrowParseError(std::string_view text, std::string_view what) {
    throw std::invalid_argument("Parse: \"" + std::string(text) + "\" is not " + std::string(what));
}

}  // namespace

void FormatArg::AppendTo(std::string& out, std::string_view format) const {
    switch (_kind) {
        case Kind::Int32:
        case Kind::Int64: {
            const bool negative = _signed < 0;
            const std::uint64_t magnitude =
                negative ? std::uint64_t{0} - static_cast<std::uint64_t>(_signed) : static_cast<std::uint64_t>(_signed);
            AppendInteger(out, magnitude, negative, _bits, format);
            return;
        }
        case Kind::UInt32:
        case Kind::UInt64:
            AppendInteger(out, _unsigned, false, _bits, format);
            return;
        case Kind::Float:
            AppendReal(out, _float, format);
            return;
        case Kind::Double:
            AppendReal(out, _double, format);
            return;
        case Kind::Bool:
            out.append(_bool ? "True" : "False");
            return;
        case Kind::Char:
            out.push_back(_char);
            return;
        case Kind::Text:
            out.append(_text);
            return;
        case Kind::Object:
            out.append(_render(_object, format));
            return;
    }
}

void FormatTo(std::string& out, std::string_view composite, std::span<const FormatArg> args) {
    std::size_t pos = 0;
    while (pos < composite.size()) {
        const char ch = composite[pos];
        if (ch == '}') {
            if (pos + 1 < composite.size() && composite[pos + 1] == '}') {
                out.push_back('}');
                pos += 2;
                continue;
            }
            ThrowBadComposite(composite, pos, "'}' without a matching '{'");
        }
        if (ch != '{') {
            const std::size_t next = composite.find_first_of("{}", pos);
            const std::size_t end = next == std::string_view::npos ? composite.size() : next;
            out.append(composite.substr(pos, end - pos));
            pos = end;
            continue;
        }
        if (pos + 1 < composite.size() && composite[pos + 1] == '{') {
            out.push_back('{');
            pos += 2;
            continue;
        }

        // A format item.
        const std::size_t itemStart = pos;
        ++pos;
        if (pos >= composite.size() || !IsAsciiDigit(composite[pos])) {
            ThrowBadComposite(composite, itemStart, "format item without an argument index");
        }
        const int index = ReadItemNumber(composite, pos);
        SkipSpaces(composite, pos);
        int alignment = 0;
        if (pos < composite.size() && composite[pos] == ',') {
            ++pos;
            SkipSpaces(composite, pos);
            bool leftAlign = false;
            if (pos < composite.size() && composite[pos] == '-') {
                leftAlign = true;
                ++pos;
            }
            if (pos >= composite.size() || !IsAsciiDigit(composite[pos])) {
                ThrowBadComposite(composite, itemStart, "format item with a bad alignment");
            }
            alignment = ReadItemNumber(composite, pos);
            if (leftAlign) {
                alignment = -alignment;
            }
            SkipSpaces(composite, pos);
        }
        std::string_view itemFormat;
        if (pos < composite.size() && composite[pos] == ':') {
            const std::size_t formatStart = ++pos;
            while (pos < composite.size() && composite[pos] != '}') {
                if (composite[pos] == '{') {
                    ThrowBadComposite(composite, pos, "'{' inside a format item");
                }
                ++pos;
            }
            itemFormat = composite.substr(formatStart, pos - formatStart);
        }
        if (pos >= composite.size() || composite[pos] != '}') {
            ThrowBadComposite(composite, itemStart, "unclosed format item");
        }
        ++pos;
        if (static_cast<std::size_t>(index) >= args.size()) {
            ThrowBadComposite(composite, itemStart,
                              "argument index " + std::to_string(index) + " out of range (" +
                                  std::to_string(args.size()) + " arguments)");
        }

        const std::size_t valueStart = out.size();
        args[static_cast<std::size_t>(index)].AppendTo(out, itemFormat);
        if (alignment != 0) {
            const std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
            const std::size_t length = Utf8::CodePointCount(std::string_view(out).substr(valueStart));
            if (length < width) {
                if (alignment > 0) {
                    out.insert(valueStart, width - length, ' ');
                } else {
                    out.append(width - length, ' ');
                }
            }
        }
    }
}

std::string Format(std::string_view composite, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(composite.size() + 16 * args.size());
    FormatTo(out, composite, args);
    return out;
}

std::string Format(std::string_view composite, std::initializer_list<FormatArg> args) {
    return Format(composite, std::span<const FormatArg>(args.begin(), args.size()));
}

std::string ToText(const FormatArg& value, std::string_view format) {
    std::string out;
    value.AppendTo(out, format);
    return out;
}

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
