/*
 * Splits text, pulls numbers out of it, and builds random or shortened strings. Where characters
 * are picked, moved or counted, the UTF-8 text is handled as code points, so a multi-byte
 * character is never cut; the number filters compare single bytes, which works because the
 * characters they keep are ASCII. Both ConvertExcel methods go through TryReadCell and share one
 * warning, while GetNumbersFromString has its own digit filter and reports on standard output.
 */
#include "framework/kernel/utils/StringUtils.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/base/Console.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/text/Format.h"
#include "engine/text/Utf8.h"
#include "framework/kernel/utils/RandomUtils.h"
#include "framework/kernel/utils/UtilsTexts.h"

namespace Kivo {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

void WarnNotANumber(const std::string& cleaned) {
    std::string line(UtilsTexts::kUnableToConvertPrefix);
    line += cleaned;
    line += UtilsTexts::kUnableToConvertSuffix;
    engine::Console::LogWarning(line);
}

} // namespace

std::vector<std::string> StringUtils::Split(std::string_view strValue, std::string_view splitValue) {
    return engine::Utf8::Split(strValue, splitValue);
}

std::vector<std::string> StringUtils::SplitParams(std::string_view strValue) {
    return engine::Utf8::Split(strValue, ',');
}

// The input "a1b2,,x9" gives {12}, {} and {9}: digits are joined across whatever stands between
// them, and a failed piece still adds an empty list, so result indexes match piece indexes.
std::vector<std::vector<int>> StringUtils::GetNumbersFromString(std::string_view input) {
    std::vector<std::vector<int>> result;
    for (const std::string& piece : engine::Utf8::Split(input, ',')) {
        std::string digits;
        for (const char c : piece) {
            if (IsDigit(c)) digits += c;
        }
        int number = 0;
        if (!digits.empty() && engine::TryParseInt(digits, number)) {
            result.push_back({number});
            continue;
        }
        result.emplace_back();
        std::string line(UtilsTexts::kCannotConvertPrefix);
        line += digits;
        line += UtilsTexts::kCannotConvertSuffix;
        line += '\n';
        std::fputs(line.c_str(), stdout);
        std::fflush(stdout);
    }
    return result;
}

std::string StringUtils::Shuffle(std::string_view characters, int length) {
    // Decoded first so that an index picks a whole character instead of one byte of it.
    const std::u32string pool = engine::Utf8::Decode(characters);
    std::string result;
    if (pool.empty() || length <= 0) return result;
    for (int i = 0; i < length; ++i) {
        const int index = engine::Random::Range(0, static_cast<int>(pool.size()));
        engine::Utf8::AppendCodePoint(result, pool[static_cast<std::size_t>(index)]);
    }
    return result;
}

std::string StringUtils::Shuffle(std::string_view input) {
    std::u32string characters = engine::Utf8::Decode(input);
    // For empty input the end index is -1, which is harmless because RandomRange returns at once
    // on an empty list.
    RandomUtils::RandomRange(characters, 0, static_cast<int>(characters.size()) - 1);
    return engine::Utf8::Encode(characters);
}

std::string StringUtils::KeepNumberCharacters(std::string_view input) {
    std::string cleaned;
    for (const char c : input) {
        if (IsDigit(c) || c == '.' || c == '-') cleaned += c;
    }
    return cleaned;
}

// Fills `cleaned` even on failure, because the callers quote it in their warning. The finite check
// turns away a digit run too large for a float.
bool StringUtils::TryReadCell(std::string_view input, float& value, std::string& cleaned) {
    cleaned = KeepNumberCharacters(input);
    // The cleaned text holds only digits, '.' and '-', so the words the
    // parser also knows (Infinity, NaN) cannot slip through.
    return !cleaned.empty() && engine::TryParseFloat(cleaned, value) && std::isfinite(value);
}

int StringUtils::ConvertExcelToInt(std::string_view input, int numFail) {
    float value = 0.0f;
    std::string cleaned;
    if (!TryReadCell(input, value, cleaned)) {
        WarnNotANumber(cleaned);
        return numFail;
    }
    // Rounding comes before the range test because the rounded value is what gets cast, and
    // casting a float outside int's range is undefined. The upper limit is exclusive since
    // 2147483647 has no exact float.
    const float rounded = engine::Mathf::Round(value);
    // Beyond the 32-bit range there is no integer to give back.
    if (!(rounded >= -2147483648.0f && rounded < 2147483648.0f)) {
        WarnNotANumber(cleaned);
        return numFail;
    }
    return static_cast<int>(rounded);
}

float StringUtils::ConvertExcelToFloat(std::string_view input, int numFail) {
    float value = 0.0f;
    std::string cleaned;
    if (!TryReadCell(input, value, cleaned)) {
        WarnNotANumber(cleaned);
        return static_cast<float>(numFail);
    }
    return value;
}

std::string StringUtils::ShortenString(std::string_view input, int length) {
    // A negative length counts as 0, so any non-empty text becomes just the ellipsis. The ellipsis
    // comes on top of the limit: "hello" with length 3 gives "hel" plus the ellipsis.
    const std::size_t limit = length < 0 ? 0 : static_cast<std::size_t>(length);
    if (engine::Utf8::CodePointCount(input) <= limit) return std::string(input);
    std::string result = engine::Utf8::SubstringByCodePoints(input, 0, limit);
    result += UtilsTexts::kEllipsis;
    return result;
}

} // namespace Kivo
