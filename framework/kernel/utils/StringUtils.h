#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Kivo {

// Text helpers: splitting, numbers out of text, random texts, spreadsheet
// cell numbers and shortening. Characters are UTF-8 code points.
class StringUtils {
public:
    // Pieces between occurrences of splitValue, empty pieces kept. An empty
    // splitValue leaves the text whole.
    static std::vector<std::string> Split(std::string_view strValue, std::string_view splitValue);
    // Pieces between commas, empty pieces kept.
    static std::vector<std::string> SplitParams(std::string_view strValue);
    // For each comma-separated piece, the number made of its digits 0-9 as a
    // one-element list, or an empty list when no digits are left or the
    // number exceeds 32 bits (with a "Cannot convert" line on standard output).
    static std::vector<std::vector<int>> GetNumbersFromString(std::string_view input);
    // A random text of `length` characters, each drawn independently from
    // `characters` (they repeat). Empty when there is nothing to draw from.
    static std::string Shuffle(std::string_view characters, int length);
    // A permutation of the characters, every order equally likely (engine draws).
    static std::string Shuffle(std::string_view input);
    // The number in a spreadsheet cell text, keeping only digits, '.' and
    // '-'. Text that is no number, or for ConvertExcelToInt one outside the
    // 32-bit range, warns on the engine console and gives numFail.
    // ConvertExcelToInt rounds halves to the even neighbour.
    static int ConvertExcelToInt(std::string_view input, int numFail);
    static float ConvertExcelToFloat(std::string_view input, int numFail);
    // The first `length` characters followed by "..." when the text is longer.
    static std::string ShortenString(std::string_view input, int length);

private:
    static std::string KeepNumberCharacters(std::string_view input);
    static bool TryReadCell(std::string_view input, float& value, std::string& cleaned);
};

} // namespace Kivo
