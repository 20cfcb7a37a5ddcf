#pragma once

#include <string_view>

// The invariant symbols every number text uses, written and read alike.
namespace engine::detail {

constexpr char kDecimalPoint = '.';
constexpr char kGroupSeparator = ',';
constexpr int kGroupSize = 3;
constexpr std::string_view kPercentSymbol = "%";
constexpr std::string_view kPerMilleSymbol = "\xE2\x80\xB0";  // U+2030
constexpr std::string_view kCurrencySymbol = "\xC2\xA4";      // U+00A4, the invariant currency sign
constexpr std::string_view kNaN = "NaN";
constexpr std::string_view kPositiveInfinity = "Infinity";
constexpr std::string_view kNegativeInfinity = "-Infinity";

constexpr bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace engine::detail
