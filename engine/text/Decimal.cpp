/*
 * Breaks numbers into a sign, significant digits and a scale, where the value is 0.digits times
 * ten to the scale: 123.45 becomes "12345" with scale 3. Integers, shortest round-trip reals and
 * exact doubles each have their own way in, and they share the trimming of trailing zeros. Zero
 * has no digits. RoundNumber then shortens such a number in place.
 */
#include "engine/text/detail/Decimal.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <string_view>

namespace engine::detail {

namespace {

// The scale counts from the front of the digits, so dropping zeros at the back keeps the value:
// 1200 goes from "1200" to "12", both with scale 4.
void TrimTrailingZeros(DecimalNumber& number) {
    while (!number.digits.empty() && number.digits.back() == '0') {
        number.digits.pop_back();
    }
    if (number.digits.empty()) {
        number.scale = 0;
    }
}

// Number of decimals in the exact expansion of a finite double: the power of
// two of its lowest set bit, negated (0 for integers).
int ExactFractionDigits(double magnitude) {
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const int biased = static_cast<int>((bits >> 52) & 0x7FFu);
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    int exponent = 0;
    if (biased == 0) {
        // Subnormal doubles have no implicit leading bit, and their lowest mantissa bit is worth
        // 2^-1074.
        exponent = -1074;
    } else {
        mantissa |= std::uint64_t{1} << 52;
        // The exponent bias of 1023 plus the 52 fraction bits gives the weight of the lowest
        // mantissa bit.
        exponent = biased - 1075;
    }
    if (mantissa == 0) {
        return 0;
    }
    // For 0.75 the exponent is -53 and the lowest set bit is number 51, so the result is -2 and
    // two decimals are exact.
    const int lowest = exponent + std::countr_zero(mantissa);
    return lowest < 0 ? -lowest : 0;
}

template <typename Real>
DecimalNumber ShortestDigits(Real value) {
    // Expects a finite value, since the parsing below relies on the exponent mark that to_chars
    // writes.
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
        // from_chars does not accept a leading plus sign; left in place, it would make the parse
        // fail and the exponent stay 0.
        exponentText.remove_prefix(1);
    }
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    // Scientific form puts the point after the first digit, the scale before it, hence the one
    // more: 0.00123 prints as 1.23e-03 and gets scale -2.
    number.scale = exponent + 1;
    TrimTrailingZeros(number);
    return number;
}

}  // namespace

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

// std::to_chars prints every digit exactly when asked for as many decimals as
// the value has.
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
    // A nonzero value has a nonzero digit, so the search succeeds. For 0.03125 the joined text is
    // "003125"; two zeros are skipped, which leaves "3125" with scale 1 - 2 = -1.
    number.digits = all.substr(firstNonZero);
    number.scale = static_cast<int>(integerPart.size()) - static_cast<int>(firstNonZero);
    TrimTrailingZeros(number);
    return number;
}

DecimalNumber ShortestDecimal(float value) { return ShortestDigits(value); }
DecimalNumber ShortestDecimal(double value) { return ShortestDigits(value); }

// Keeps the first `position` digits, counted from the front and not from the decimal point, and
// rounds halves away from zero.
void RoundNumber(DecimalNumber& number, int position) {
    std::string& digits = number.digits;
    int kept = 0;
    while (kept < position && kept < static_cast<int>(digits.size())) {
        ++kept;
    }
    // A negative position fails the first test, so nothing is rounded up and the number becomes
    // zero.
    if (kept == position && kept < static_cast<int>(digits.size()) && digits[static_cast<std::size_t>(kept)] >= '5') {
        // Nines that take a carry turn into trailing zeros and are dropped: "1996" cut to 3 digits
        // becomes "2" with the same scale.
        while (kept > 0 && digits[static_cast<std::size_t>(kept - 1)] == '9') {
            --kept;
        }
        if (kept > 0) {
            ++digits[static_cast<std::size_t>(kept - 1)];
        } else {
            // The carry ran past the front: 9.96 cut to 2 digits becomes "1" with scale 2, which
            // is 10.
            ++number.scale;
            digits[0] = '1';
            kept = 1;
        }
    } else {
        // The cut can expose zeros: "1004" cut to 3 digits leaves "1".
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

}  // namespace engine::detail
