/*
 * Holds message fragments and format patterns as string views over literals, so they need no
 * allocation and stay valid for the whole run. Numbered placeholders such as {0} mark where a
 * value goes, and the part after a colon sets how a number is written. Other messages are whole,
 * or split into a prefix and a suffix that enclose a value. Renumbering a placeholder or changing
 * the spaces at an edge changes what the code that fills the pattern must supply.
 */
#pragma once

#include <string_view>

// Texts of the kernel's utility classes, kept verbatim in one place so that
// code and tests agree on them.
namespace Kivo::UtilsTexts {

// Result.
inline constexpr std::string_view kSuccessFormat = "Success: {0}";
inline constexpr std::string_view kFailureFormat = "Failure: {0}";

// StringUtils.
inline constexpr std::string_view kCannotConvertPrefix = "Cannot convert '";
// Closes the quote that the prefix opens, so the two halves must be edited together: around abc
// they read Cannot convert 'abc' to integer.
inline constexpr std::string_view kCannotConvertSuffix = "' to integer.";
inline constexpr std::string_view kUnableToConvertPrefix = "Unable to convert '";
inline constexpr std::string_view kUnableToConvertSuffix = "' to a number.";
inline constexpr std::string_view kEllipsis = "...";

// EnumUtils (messages of the exceptions thrown to the caller).
inline constexpr std::string_view kEnumEmptyText = "Must specify valid information for parsing in the string.";
inline constexpr std::string_view kEnumValueNotFoundFormat = "Requested value '{0}' was not found.";
inline constexpr std::string_view kEnumValueOverflowFormat = "Value '{0}' is outside the range of the enumeration.";

// MathUtils.
inline constexpr std::string_view kHexInvalidFormat = "'{0}' is not a hexadecimal number.";
inline constexpr std::string_view kHexOverflowFormat = "'{0}' is too large for an unsigned 32-bit number.";

// TimeUtils (clocks and time formats).
inline constexpr std::string_view kDaysHoursFormat = "{0:D1}d {1:D1}h";
// D1 asks for at least one digit and adds no padding, so 1 and 2 give "1h 2m", not "01h 02m".
inline constexpr std::string_view kHoursMinutesFormat = "{0:D1}h {1:D1}m";
inline constexpr std::string_view kMinutesSecondsFormat = "{0:D1}m {1:D1}s";
inline constexpr std::string_view kDaysHoursMinutesSecondsFormat = "{0:D1}d {1:D1}h {2:D1}m {3:D1}s";
inline constexpr std::string_view kHoursMinutesSecondsFormat = "{0:D1}h {1:D1}m {2:D1}s";
// {1} takes the plural ending, kPluralSuffix or nothing: 2 with "s" gives "2 days, ". The
// separator belongs to the part, so an omitted part leaves no stray comma.
inline constexpr std::string_view kDayPartFormat = "{0:0} day{1}, ";
inline constexpr std::string_view kHourPartFormat = "{0:0} hour{1}, ";
inline constexpr std::string_view kMinutePartFormat = "{0:0} minute{1}, ";
inline constexpr std::string_view kSecondPartFormat = "{0:0} second{1}";
inline constexpr std::string_view kDayShortFormat = "{0:0}d, ";
inline constexpr std::string_view kHourShortFormat = "{0:0}h, ";
inline constexpr std::string_view kMinuteShortFormat = "{0:0}m, ";
inline constexpr std::string_view kSecondShortFormat = "{0:0}s";
inline constexpr std::string_view kJoinFourFormat = "{0}{1}{2}{3}";
// The same two characters that end the day, hour and minute parts; a joined text without a seconds
// part therefore ends in them.
inline constexpr std::string_view kPartSeparator = ", ";
inline constexpr std::string_view kPluralSuffix = "s";
inline constexpr std::string_view kZeroSeconds = "0 seconds";
inline constexpr std::string_view kZeroSecondsShort = "0s";
// 00 pads to two digits but does not cut longer numbers: 2, 5 and 7 give "02:05.07", and 125
// minutes stay "125".
inline constexpr std::string_view kStopwatchFormat = "{0:00}:{1:00}.{2:00}";
inline constexpr std::string_view kSpanNotANumber = "TimeSpan does not accept floating point Not-a-Number values.";
inline constexpr std::string_view kSpanTooLong = "TimeSpan overflowed because the duration is too long.";

// LayerUtils and TextureUtils.
inline constexpr std::string_view kUnknownLayerPrefix = "Layer \"";
inline constexpr std::string_view kUnknownLayerSuffix = "\" does not exist; the layer stays as it is.";
inline constexpr std::string_view kTextureNotReadable = "SplitTexture: the source texture is not readable.";
inline constexpr std::string_view kTextureTooSmall = "SplitTexture: the source texture is too small to split.";

} // namespace Kivo::UtilsTexts
