/*
 * Checks the conversions between enum values, names and numbers, and the random choice of members.
 * The enums are declared first and three of them are registered with ENGINE_ENUM at global scope,
 * which pairs each name with its value; the tests then query them through EnumUtils. Parse reports
 * failure by throwing and TryParse by an empty optional, so the table test runs both on the same
 * input. Enums with an alias, a negative member, a narrow underlying type or no members cover the
 * edges.
 */
#include "framework/kernel/utils/EnumUtils.h"

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/EnumRegistry.h"
#include "engine/testing/World.h"

namespace utilstest {

// No member has the value 3 or 5, so a combination such as Happy with Sad yields a value without a
// name of its own.
enum class Mood { None = 0, Happy = 1, Sad = 2, Angry = 4 };
// Declared out of numeric order, with a negative member and an alias.
enum class Level : int { High = 10, Low = -1, Mid = 5, Middle = 5 };
enum class Tiny : std::uint8_t { A = 1, B = 2 };
// Has no members and no ENGINE_ENUM entry here, yet GetLength and Random must accept it and give
// 0.
enum class Empty { };

} // namespace utilstest

ENGINE_ENUM(utilstest::Mood, "Mood", "UtilsTest",
            {{"None", utilstest::Mood::None},
             {"Happy", utilstest::Mood::Happy},
             {"Sad", utilstest::Mood::Sad},
             {"Angry", utilstest::Mood::Angry}});
ENGINE_ENUM(utilstest::Level, "Level", "UtilsTest",
            {{"High", utilstest::Level::High},
             {"Low", utilstest::Level::Low},
             {"Mid", utilstest::Level::Mid},
             {"Middle", utilstest::Level::Middle}});
ENGINE_ENUM(utilstest::Tiny, "Tiny", "UtilsTest", {{"A", utilstest::Tiny::A}, {"B", utilstest::Tiny::B}});

namespace {

using Kivo::EnumUtils;
using utilstest::Level;
using utilstest::Mood;
using utilstest::Tiny;

TEST(EnumUtilsTest, CountsValuesAndNames) {
    EXPECT_EQ(EnumUtils::GetLength<Mood>(), 4);
    // Names are counted, not distinct values: Mid and Middle share 5 but count as two.
    EXPECT_EQ(EnumUtils::GetLength<Level>(), 4);
    // Ordered by the number read as unsigned: the negative member comes last.
    EXPECT_EQ(EnumUtils::GetValues<Level>(), (std::vector<Level>{Level::Mid, Level::Middle, Level::High, Level::Low}));
    EXPECT_EQ(EnumUtils::GetName(Mood::Sad), std::optional<std::string>("Sad"));
    EXPECT_EQ(EnumUtils::GetName(Level::Low), std::optional<std::string>("Low"));

    // ToObject converts without checking membership, so 99 survives the trip and merely has no
    // name.
    const Mood unnamed = EnumUtils::ToObject<Mood>(99);
    EXPECT_EQ(static_cast<int>(unnamed), 99);
    EXPECT_EQ(EnumUtils::GetName(unnamed), std::nullopt);
}

TEST(EnumUtilsTest, ParseTable) {
    struct Case {
        const char* text;
        bool ignoreCase;
        std::optional<int> value;  // none: Parse throws std::invalid_argument
    };
    // Names separated by commas are combined, so Happy (1) and Angry (4) give 5, and spaces around
    // a name are dropped. One empty or unknown piece fails the whole text. Signed numbers are
    // accepted even if no member has that value, but trailing letters as in 1x are not.
    const Case cases[] = {
        {"Happy", false, 1},
        {"  Sad\t", false, 2},
        {"happy", false, std::nullopt},
        {"happy", true, 1},
        {"none", false, std::nullopt},
        {"none", true, 0},
        {"Happy, Angry", false, 5},
        {"Happy,sad", true, 3},
        {"Happy,,Sad", false, std::nullopt},
        {"Happy,Nope", true, std::nullopt},
        {"2", false, 2},
        {"99", false, 99},
        {"-3", false, -3},
        {"+4", false, 4},
        {"", false, std::nullopt},
        {"   ", true, std::nullopt},
        {"Bored", true, std::nullopt},
        {"1x", false, std::nullopt},
    };
    for (const Case& c : cases) {
        if (c.value) {
            EXPECT_EQ(static_cast<int>(EnumUtils::Parse<Mood>(c.text, c.ignoreCase)), *c.value) << c.text;
            const auto parsed = EnumUtils::TryParse<Mood>(c.text, c.ignoreCase);
            ASSERT_TRUE(parsed.has_value()) << c.text;
            EXPECT_EQ(static_cast<int>(*parsed), *c.value);
        } else {
            EXPECT_THROW(EnumUtils::Parse<Mood>(c.text, c.ignoreCase), std::invalid_argument) << c.text;
            const auto parsed = EnumUtils::TryParse<Mood>(c.text, c.ignoreCase);
            EXPECT_FALSE(parsed.has_value()) << c.text;
            EXPECT_EQ(parsed.value_or(Mood{}), Mood::None);
        }
    }
}

TEST(EnumUtilsTest, TryParseAndIsEnumIgnoreCaseByDefault) {
    // The defaults differ: without the second argument TryParse ignores case while Parse respects
    // it, so the same text succeeds here and throws on the next line.
    EXPECT_EQ(EnumUtils::TryParse<Mood>("none"), Mood::None);
    EXPECT_THROW(EnumUtils::Parse<Mood>("none"), std::invalid_argument);
    EXPECT_TRUE(EnumUtils::IsEnum<Mood>("ANGRY"));
    EXPECT_FALSE(EnumUtils::IsEnum<Mood>("Calm"));
    EXPECT_EQ(EnumUtils::Parse<Level>("Middle"), Level::Mid);
}

TEST(EnumUtilsTest, NumbersOutsideTheUnderlyingRangeAreRefused) {
    // The limit is the underlying type, not the members: 255 fits std::uint8_t although Tiny names
    // only 1 and 2. A well-formed number that does not fit throws out_of_range, unlike malformed
    // text, which throws invalid_argument.
    EXPECT_EQ(EnumUtils::Parse<Tiny>("255"), static_cast<Tiny>(255));
    EXPECT_THROW(EnumUtils::Parse<Tiny>("256"), std::out_of_range);
    EXPECT_THROW(EnumUtils::Parse<Tiny>("-1"), std::out_of_range);
    EXPECT_THROW(EnumUtils::Parse<Mood>("99999999999999999999999"), std::out_of_range);
    EXPECT_FALSE(EnumUtils::TryParse<Tiny>("256").has_value());
}

TEST(EnumUtilsTest, RandomMembersCoverTheSourceAndEmptyGivesZero) {
    engine::testing::World world;
    std::map<Mood, int> counts;
    // With four equally likely members, 400 draws make a missing one practically impossible.
    for (int i = 0; i < 400; ++i) ++counts[EnumUtils::Random<Mood>()];
    EXPECT_EQ(counts.size(), 4u);

    const std::vector<Level> subset = {Level::High, Level::Low};
    std::map<Level, int> picked;
    for (int i = 0; i < 200; ++i) ++picked[EnumUtils::RandomAt(subset)];
    EXPECT_EQ(picked.size(), 2u);

    // An empty source yields the value-initialised enum, which is 0 and therefore None for Mood.
    EXPECT_EQ(EnumUtils::RandomAt(std::vector<Mood>{}), Mood::None);
    EXPECT_EQ(static_cast<int>(EnumUtils::Random<utilstest::Empty>()), 0);
    EXPECT_EQ(EnumUtils::GetLength<utilstest::Empty>(), 0);
}

} // namespace
