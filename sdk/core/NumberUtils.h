#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Ovix {

// Whole days, hours, minutes and seconds of a duration.
struct TimeParams {
    int days = 0;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
};

// Text-to-number conversion with defaults, independent of the process locale.
//
// The number readers take surrounding white space, a leading or trailing
// sign, parentheses for a negative value, "," group separators in the whole
// part, a "." decimal point, an exponent and the currency sign "¤". Integer
// readers take a fraction only when it is zero ("3.0" but not "3.5"). A text
// that does not read, or does not fit the type, gives the default.
class NumberUtils {
public:
    // True for 1, true, t, yes, y, on; false for 0, false, f, no, n, off and
    // the empty text (any letter case); otherwise the default.
    static bool ConvertStringToBool(std::string_view text, bool defVal);
    static std::int64_t ConvertStringToLong(std::string_view text, std::int64_t defVal);
    static int ConvertStringToInt(std::string_view text, int defVal);
    static float ConvertStringToFloat(std::string_view text, float defVal);
    static double ConvertStringToDouble(std::string_view text, double defVal);

    static std::string ConvertNumberToString(int value);
    static std::string ConvertNumberToString(std::int64_t value);
    static std::string ConvertNumberToString(float value);
    static std::string ConvertNumberToString(double value);

    // A negative time counts as 0; each part is truncated.
    static TimeParams GetTimeParamsFromSeconds(float timeSecs);
};

} // namespace Ovix
