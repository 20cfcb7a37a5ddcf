/*
 * Covers text splitting, number extraction, random shuffling, spreadsheet number parsing and
 * shortening. Most checks compare a call with a literal result, while the random ones look at
 * properties over many draws. Accented letters appear as raw UTF-8 bytes to show that lengths
 * count characters. Failures are observed in two places: captured standard output for number
 * extraction and the world's log for spreadsheet parsing.
 */
#include "framework/kernel/utils/StringUtils.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Console.h"
#include "engine/math/Random.h"
#include "engine/testing/World.h"
#include "engine/text/Utf8.h"

namespace {

using Kivo::StringUtils;

class StringUtilsTest : public ::testing::Test {
protected:
    engine::testing::World world;
};

TEST_F(StringUtilsTest, SplitsKeepEmptyPieces) {
    // Two separators in a row enclose an empty piece, which is kept so that positions still match
    // the input.
    EXPECT_EQ(StringUtils::Split("a::b::::c", "::"), (std::vector<std::string>{"a", "b", "", "c"}));
    // An empty separator does not split at all; the whole text comes back as one piece.
    EXPECT_EQ(StringUtils::Split("abc", ""), (std::vector<std::string>{"abc"}));
    EXPECT_EQ(StringUtils::SplitParams(",x,,y,"), (std::vector<std::string>{"", "x", "", "y", ""}));
    EXPECT_EQ(StringUtils::SplitParams(""), (std::vector<std::string>{""}));
}

TEST_F(StringUtilsTest, NumbersFromStringWriteTheFailuresToStandardOutput) {
    testing::internal::CaptureStdout();
    const auto numbers = StringUtils::GetNumbersFromString("a1b2,x,300");
    const std::string out = testing::internal::GetCapturedStdout();
    // Each comma-separated piece gives one inner list. The digits of a piece are joined, so "a1b2"
    // becomes 12, and a piece that fails keeps its place as an empty list.
    EXPECT_EQ(numbers, (std::vector<std::vector<int>>{{12}, {}, {300}}));
    EXPECT_EQ(out, "Cannot convert '' to integer.\n");
    EXPECT_EQ(world.logs().Count(engine::LogLevel::Info), 0);

    testing::internal::CaptureStdout();
    const auto big = StringUtils::GetNumbersFromString("-7,2147483647,2147483648");
    // 2147483647 is the largest 32-bit int, so the value one above it must fail instead of
    // wrapping round.
    const std::string bigOut = testing::internal::GetCapturedStdout();
    // The minus sign is not a digit: -7 reads as 7.
    EXPECT_EQ(big, (std::vector<std::vector<int>>{{7}, {2147483647}, {}}));
    EXPECT_EQ(bigOut, "Cannot convert '2147483648' to integer.\n");
}

TEST_F(StringUtilsTest, RandomTextsAndPermutations) {
    // The accented letter takes two bytes, so a draw by bytes could produce broken UTF-8 or a
    // wrong length.
    const std::string alphabet = "ab\xC3\xA9";  // a, b, e-acute
    std::set<char32_t> used;
    for (int i = 0; i < 50; ++i) {
        const std::string text = StringUtils::Shuffle(alphabet, 6);
        const std::u32string points = engine::Utf8::Decode(text);
        ASSERT_EQ(points.size(), 6u);
        for (char32_t c : points) {
            EXPECT_NE(std::u32string(U"ab\u00E9").find(c), std::u32string::npos);
            used.insert(c);
        }
    }
    // With 300 draws from three letters, missing one is practically impossible. Asking for six
    // characters from three also shows that letters may repeat.
    EXPECT_EQ(used.size(), 3u);
    EXPECT_EQ(StringUtils::Shuffle("", 4), "");
    EXPECT_EQ(StringUtils::Shuffle("abc", 0), "");

    std::set<std::string> orders;
    for (int i = 0; i < 200; ++i) {
        const std::string shuffled = StringUtils::Shuffle("x\xC3\xA9z");
        std::u32string points = engine::Utf8::Decode(shuffled);
        std::sort(points.begin(), points.end());
        // Sorting removes the order, leaving just the set of characters; the accented letter comes
        // last because its code point is above that of z.
        EXPECT_EQ(points, (std::u32string{U'x', U'z', U'\u00E9'}));
        orders.insert(shuffled);
    }
    // Three distinct characters have 3! = 6 orders, and 200 shuffles are ample to see each of
    // them.
    EXPECT_EQ(orders.size(), 6u);
    EXPECT_EQ(StringUtils::Shuffle(""), "");
}

TEST_F(StringUtilsTest, ShuffledTextsGiveEveryOrderEquallyOften) {
    // 60 000 shuffles of "abc": each of the six orders 10 000 +- 600 times.
    engine::Random::InitState(20240611);
    std::map<std::string, int> counts;
    for (int i = 0; i < 60000; ++i) ++counts[StringUtils::Shuffle("abc")];
    ASSERT_EQ(counts.size(), 6u);
    // The standard deviation of one count is about 91, so 600 is more than six deviations: a fair
    // shuffle passes with ease, while a clearly biased one fails.
    for (const auto& [order, count] : counts) EXPECT_NEAR(count, 10000, 600) << order;
}

TEST_F(StringUtilsTest, SpreadsheetNumbersTable) {
    struct Case {
        const char* text;
        int asInt;
        float asFloat;
        bool warns;
    };
    // Exact halves round to the even neighbour: 2.5 gives 2 but 3.5 gives 4. Thousands commas and
    // surrounding currency text are dropped, whereas a second point or an inner minus makes the
    // text invalid and returns the fallback.
    const Case cases[] = {
        {"1,234.5", 1234, 1234.5f, false},
        {"2.5", 2, 2.5f, false},
        {"3.5", 4, 3.5f, false},
        {"-2.5", -2, -2.5f, false},
        {"$ -12.25 USD", -12, -12.25f, false},
        {"abc", -1, -1.0f, true},
        {"", -1, -1.0f, true},
        {"1.2.3", -1, -1.0f, true},
        {"-", -1, -1.0f, true},
        {"1-2", -1, -1.0f, true},
    };
    for (const Case& c : cases) {
        // Cleared for each row so that the count covers just the two calls below, one warning from
        // each when the text is bad.
        world.logs().Clear();
        EXPECT_EQ(StringUtils::ConvertExcelToInt(c.text, -1), c.asInt) << c.text;
        EXPECT_EQ(StringUtils::ConvertExcelToFloat(c.text, -1), c.asFloat) << c.text;
        EXPECT_EQ(world.logs().Count(engine::LogLevel::Warning), c.warns ? 2 : 0) << c.text;
    }
    world.logs().Clear();
    StringUtils::ConvertExcelToInt("x1.2.3y", 0);
    // The warning quotes the text after the letters were stripped, not the original input.
    EXPECT_EQ(world.logs().Messages(engine::LogLevel::Warning),
              (std::vector<std::string>{"Unable to convert '1.2.3' to a number."}));

    // Beyond the 32-bit range there is no integer: the fallback, with a warning.
    world.logs().Clear();
    EXPECT_EQ(StringUtils::ConvertExcelToInt("9999999999", 5), 5);
    EXPECT_EQ(world.logs().Count(engine::LogLevel::Warning), 1);
    // The float version accepts the same text, since a float can hold this magnitude, if only
    // approximately.
    EXPECT_EQ(StringUtils::ConvertExcelToFloat("9999999999", 5), 9999999999.0f);
}

TEST_F(StringUtilsTest, ShortenCountsCharacters) {
    EXPECT_EQ(StringUtils::ShortenString("abcdefghij", 10), "abcdefghij");
    // The limit applies to the characters kept; the three dots come on top, so the result is 7
    // long.
    EXPECT_EQ(StringUtils::ShortenString("abcdefghij", 4), "abcd...");
    // Three letters are six bytes here. Counting bytes would keep one letter instead of two.
    EXPECT_EQ(StringUtils::ShortenString("\xC3\xA9\xC3\xA9\xC3\xA9", 2), "\xC3\xA9\xC3\xA9...");
    EXPECT_EQ(StringUtils::ShortenString("abc", 0), "...");
    // A negative limit acts like 0, and the empty text below is returned without dots because
    // nothing was cut.
    EXPECT_EQ(StringUtils::ShortenString("abc", -2), "...");
    EXPECT_EQ(StringUtils::ShortenString("", 0), "");
}

} // namespace
