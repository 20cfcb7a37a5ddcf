#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The text of one number under a standard ("F2", "X8") or custom ("#,##0.00")
// format string; an empty format gives the default text. Throws
// std::invalid_argument for a format the number's type does not take.
namespace engine::detail {

// `bits` is the width of the integer's type, for the two's complement of a
// negative value in hexadecimal.
void AppendInteger(std::string& out, std::uint64_t magnitude, bool negative, int bits, std::string_view format);

void AppendReal(std::string& out, float value, std::string_view format);
void AppendReal(std::string& out, double value, std::string_view format);

}  // namespace engine::detail
