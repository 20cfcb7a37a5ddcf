#pragma once

#include <cstdint>
#include <string>

// Numbers as decimal digits, the form every number format works on: the exact
// digits of a binary value (for formats with a precision), the shortest digits
// that read back to it (for default texts), and rounding on those digits.
namespace engine::detail {

// A number as decimal digits: value = 0.d1d2d3... * 10^scale, with no leading
// or trailing zeros in `digits` (empty for zero, whose scale is 0).
struct DecimalNumber {
    std::string digits;
    int scale = 0;
    bool negative = false;
    bool isInteger = false;
};

DecimalNumber FromInteger(std::uint64_t magnitude, bool negative);

// Every decimal digit of the binary value.
DecimalNumber ExactDecimal(double value);

// The shortest digits that read back to the same value.
DecimalNumber ShortestDecimal(float value);
DecimalNumber ShortestDecimal(double value);

// Keeps `position` digits and rounds half away from zero on the next one.
// The digits are exact (or already the wanted significant digits), so a next
// digit of 5 or more means the dropped part is at least one half.
void RoundNumber(DecimalNumber& number, int position);

}  // namespace engine::detail
