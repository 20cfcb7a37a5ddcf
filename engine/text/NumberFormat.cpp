// The standard and custom numeric format specifiers.
//
//   --- standard specifiers ---  reading "F2"; the fixed, scientific and general layouts; C E F G N P
//   --- custom patterns ---      literals, sections and the scan of a section into a CustomPattern
//   --- custom writer ---        the digits of a number laid out on its CustomPattern
//   --- integers and reals ---   the entry points: D and X for integers, R and default texts for reals
#include "engine/text/detail/NumberFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <concepts>
#include <limits>
#include <stdexcept>
#include <vector>

#include "engine/text/detail/Decimal.h"
#include "engine/text/detail/NumberSymbols.h"

namespace engine::detail {

namespace {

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

// --- standard specifiers -------------------------------------------------------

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

// --- custom patterns -----------------------------------------------------------

bool IsPerMilleAt(std::string_view format, std::size_t index) {
    return format.substr(index, kPerMilleSymbol.size()) == kPerMilleSymbol;
}

bool OpensLiteral(char ch) { return ch == '\'' || ch == '"' || ch == '\\'; }

// A part of a custom format written as it stands: a quoted text ('...' or
// "...", running to the end of the format when the closing quote is missing)
// or one escaped character (\x).
struct FormatLiteral {
    std::string_view text;
    std::size_t end = 0;  // index just after the literal
};

// The literal whose quote or backslash is at format[open].
FormatLiteral ReadLiteral(std::string_view format, std::size_t open) {
    const std::size_t start = open + 1;
    if (format[open] == '\\') {
        return start < format.size() ? FormatLiteral{format.substr(start, 1), start + 1}
                                     : FormatLiteral{std::string_view(), start};
    }
    const std::size_t close = format.find(format[open], start);
    if (close == std::string_view::npos) {
        return {format.substr(start), format.size()};
    }
    return {format.substr(start, close - start), close + 1};
}

// Start of section `section` (1: negative, 2: zero) of a custom format, or 0
// when the format has no such section or it is empty.
std::size_t FindSection(std::string_view format, int section) {
    if (section == 0) {
        return 0;
    }
    std::size_t src = 0;
    while (src < format.size()) {
        if (OpensLiteral(format[src])) {
            src = ReadLiteral(format, src).end;
            continue;
        }
        if (format[src++] != ';' || --section != 0) {
            continue;
        }
        if (src < format.size() && format[src] != ';') {
            return src;
        }
        return 0;
    }
    return 0;
}

// The shape of one section of a custom format, read before any digit is
// written.
struct CustomPattern {
    std::size_t start = 0;     // where the section begins in the format
    int digitCount = 0;        // '0' and '#' placeholders
    int decimalPos = 0;        // placeholders before the decimal point
    int integerZeros = 0;      // integer places always written, from the point ("00.#": 2)
    int fractionZeros = 0;     // decimal places always written ("0.00#": 2)
    bool scientific = false;   // an exponent (E0, E+0, E-0) follows the digits
    bool grouped = false;      // a comma between integer placeholders asks for group separators
    int scaleShift = 0;        // decimal places the value moves: +2 per %, +3 per ‰, -3 per scaling comma
};

// One pass over the section: counts the placeholders and finds the decimal
// point, the grouping and scaling commas, percent signs and an exponent.
CustomPattern ScanSection(std::string_view format, std::size_t start) {
    CustomPattern pattern;
    pattern.start = start;
    int decimalPos = -1;
    int firstZero = std::numeric_limits<int>::max();
    int lastZero = 0;
    int thousandPos = -1;
    int thousandCount = 0;
    std::size_t src = start;
    while (src < format.size() && format[src] != ';') {
        if (OpensLiteral(format[src])) {
            src = ReadLiteral(format, src).end;
            continue;
        }
        const char ch = format[src++];
        switch (ch) {
            case '#':
                ++pattern.digitCount;
                break;
            case '0':
                if (firstZero == std::numeric_limits<int>::max()) {
                    firstZero = pattern.digitCount;
                }
                ++pattern.digitCount;
                lastZero = pattern.digitCount;
                break;
            case '.':
                if (decimalPos < 0) {
                    decimalPos = pattern.digitCount;
                }
                break;
            case ',':
                if (pattern.digitCount > 0 && decimalPos < 0) {
                    if (thousandPos >= 0) {
                        if (thousandPos == pattern.digitCount) {
                            ++thousandCount;
                            break;
                        }
                        pattern.grouped = true;
                    }
                    thousandPos = pattern.digitCount;
                    thousandCount = 1;
                }
                break;
            case '%':
                pattern.scaleShift += 2;
                break;
            case 'E':
            case 'e':
                if ((src < format.size() && format[src] == '0') ||
                    (src + 1 < format.size() && (format[src] == '+' || format[src] == '-') &&
                     format[src + 1] == '0')) {
                    while (++src < format.size() && format[src] == '0') {
                    }
                    pattern.scientific = true;
                }
                break;
            default:
                if (IsPerMilleAt(format, src - 1)) {
                    pattern.scaleShift += 3;
                    src += kPerMilleSymbol.size() - 1;
                }
                break;
        }
    }
    if (decimalPos < 0) {
        decimalPos = pattern.digitCount;
    }
    if (thousandPos >= 0) {
        if (thousandPos == decimalPos) {
            // Commas right before the point divide by a thousand each.
            pattern.scaleShift -= thousandCount * 3;
        } else {
            pattern.grouped = true;
        }
    }
    pattern.decimalPos = decimalPos;
    pattern.integerZeros = firstZero < decimalPos ? decimalPos - firstZero : 0;
    pattern.fractionZeros = lastZero > decimalPos ? lastZero - decimalPos : 0;
    return pattern;
}

// Picks the section for the number (positive;negative;zero), moves and rounds
// the number to it, and falls back to the zero section when the rounding
// leaves nothing.
CustomPattern PreparePattern(DecimalNumber& number, std::string_view format) {
    const int section = number.digits.empty() ? 2 : number.negative ? 1 : 0;
    CustomPattern pattern = ScanSection(format, FindSection(format, section));
    if (number.digits.empty()) {
        if (number.isInteger) {
            number.negative = false;
        }
        number.scale = 0;
        return pattern;
    }
    number.scale += pattern.scaleShift;
    const int position =
        pattern.scientific ? pattern.digitCount : number.scale + pattern.digitCount - pattern.decimalPos;
    RoundNumber(number, position);
    if (number.digits.empty()) {
        const std::size_t zeroSection = FindSection(format, 2);
        if (zeroSection != pattern.start) {
            pattern = ScanSection(format, zeroSection);
        }
    }
    return pattern;
}

// --- custom writer -------------------------------------------------------------

// Writes the exponent that follows an 'E' or 'e' at format[src - 1] and
// returns the index after its placeholders; npos when the letter starts no
// exponent.
std::size_t WriteCustomExponent(std::string& out, const DecimalNumber& number, const CustomPattern& pattern,
                                std::string_view format, std::size_t src) {
    const char ch = format[src - 1];
    bool positiveSign = false;
    int minDigits = 0;
    if (src < format.size() && format[src] == '0') {
        ++minDigits;
    } else if (src + 1 < format.size() && format[src] == '+' && format[src + 1] == '0') {
        positiveSign = true;
    } else if (src + 1 < format.size() && format[src] == '-' && format[src + 1] == '0') {
        // "E-0": a sign only for negative exponents.
    } else {
        return std::string_view::npos;
    }
    while (++src < format.size() && format[src] == '0') {
        ++minDigits;
    }
    minDigits = std::min(minDigits, 10);
    const int exponent = number.digits.empty() ? 0 : number.scale - pattern.decimalPos;
    AppendExponent(out, exponent, ch, minDigits, positiveSign);
    return src;
}

// Custom numeric format ("#,##0.00", "0.#", "00;(00);zero", "0.00E+00") on a
// number already prepared for its pattern.
void WriteCustom(std::string& out, const DecimalNumber& number, const CustomPattern& pattern,
                 std::string_view format) {
    const int integerZeros = pattern.integerZeros;
    const int lastDigit = -pattern.fractionZeros;
    int digPos = 0;
    int adjust = 0;
    if (pattern.scientific) {
        digPos = pattern.decimalPos;
        adjust = 0;
    } else {
        digPos = std::max(number.scale, pattern.decimalPos);
        adjust = number.scale - pattern.decimalPos;
    }

    // Digit positions (counted from the point) after which a group separator
    // goes; the output runs forwards, so they are worked out up front.
    std::vector<int> separatorPositions;
    int separatorIndex = -1;
    if (pattern.grouped) {
        const int totalDigits = digPos + (adjust < 0 ? adjust : 0);
        const int numDigits = std::max(integerZeros, totalDigits);
        for (int groupTotal = kGroupSize; numDigits > groupTotal; groupTotal += kGroupSize) {
            separatorPositions.push_back(groupTotal);
            ++separatorIndex;
        }
    }
    const auto separatorAfter = [&]() {
        if (pattern.grouped && digPos > 1 && separatorIndex >= 0 &&
            digPos == separatorPositions[static_cast<std::size_t>(separatorIndex)] + 1) {
            out.push_back(kGroupSeparator);
            --separatorIndex;
        }
    };

    // A negative number that rounds to zero prints no minus sign; sections of
    // their own (negative, zero) carry their own signs.
    if (number.negative && pattern.start == 0 && !number.digits.empty()) {
        out.push_back('-');
    }

    bool exponentPending = pattern.scientific;
    bool decimalWritten = false;
    std::size_t cursor = 0;
    const auto hasDigit = [&]() { return cursor < number.digits.size(); };
    std::size_t src = pattern.start;
    while (src < format.size() && format[src] != ';') {
        const char ch = format[src];
        if (OpensLiteral(ch)) {
            const FormatLiteral literal = ReadLiteral(format, src);
            out.append(literal.text);
            src = literal.end;
            continue;
        }
        ++src;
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
                    digit = digPos <= integerZeros ? '0' : '\0';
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
                if (lastDigit < 0 || (pattern.decimalPos < pattern.digitCount && hasDigit())) {
                    out.push_back(kDecimalPoint);
                    decimalWritten = true;
                }
                break;
            case '%':
                out.append(kPercentSymbol);
                break;
            case ',':
                break;
            case 'E':
            case 'e': {
                if (!exponentPending) {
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
                const std::size_t next = WriteCustomExponent(out, number, pattern, format, src);
                if (next == std::string_view::npos) {
                    out.push_back(ch);
                    break;
                }
                src = next;
                exponentPending = false;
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

void AppendCustom(std::string& out, DecimalNumber& number, std::string_view format) {
    const CustomPattern pattern = PreparePattern(number, format);
    WriteCustom(out, number, pattern, format);
}

// --- integers and reals --------------------------------------------------------

template <typename Real>
void AppendRealAs(std::string& out, Real value, std::string_view format) {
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

}  // namespace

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

void AppendReal(std::string& out, float value, std::string_view format) { AppendRealAs(out, value, format); }
void AppendReal(std::string& out, double value, std::string_view format) { AppendRealAs(out, value, format); }

}  // namespace engine::detail
