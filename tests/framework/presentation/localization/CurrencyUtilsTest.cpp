/*
 * Checks how CurrencyUtils shortens amounts, interpolates between two values and counts a label up
 * over time. The formatting and interpolation tests run tables of inputs and expected results
 * through one call each. The count-up tests need a running world: a Host behaviour starts the
 * coroutine, the test advances the frames, and the label's text and the completion callback show
 * the progress.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/testing/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRichTextLabel.h"
#include "framework/presentation/localization/CurrencyUtils.h"

using Kivo::CurrencyUtils;

namespace {

// The decimal appears only when it is not zero, and negative amounts are not shortened. The suffix
// is chosen before rounding: 999999 is below a million, so it is divided by 1000 to 999.999, which
// rounds to 1000K rather than 1M.
TEST(CurrencyUtilsTest, IntegerAmountsGetOneOptionalDecimal) {
    const std::vector<std::pair<int, std::string>> cases = {
        {-5000, "-5000"}, {0, "0"},           {999, "999"},          {1000, "1K"},
        {1500, "1.5K"},   {999999, "1000K"},  {1000000, "1M"},       {2345678, "2.3M"},
        {999999999, "1000M"}, {1000000000, "1B"}, {2147483647, "2.1B"},
    };
    for (const auto& [number, text] : cases) EXPECT_EQ(CurrencyUtils::FormatCurrency(number), text) << number;
}

// Below 100000 a float keeps its plain digits and its fraction, as 1234.5 does, while 150000
// becomes 150K. Negative amounts stay plain at sizes where a positive one is shortened.
TEST(CurrencyUtilsTest, FloatAmountsStartTheThousandsAtAHundredThousand) {
    const std::vector<std::pair<float, std::string>> cases = {
        {50000.0f, "50000"}, {1234.5f, "1234.5"},  {99999.0f, "99999"}, {150000.0f, "150K"},
        {2500000.0f, "2.5M"}, {3000000000.0f, "3B"}, {-200000.0f, "-200000"},
    };
    for (const auto& [number, text] : cases) EXPECT_EQ(CurrencyUtils::FormatCurrency(number), text) << number;
}

// The format applies to shortened amounts only: 1000 with 0.00 gives 1.00K, but 999.5 and -2000
// are written without padding.
TEST(CurrencyUtilsTest, GenericAmountsUseTheirFormatAndTheLongSuffixTable) {
    struct Case {
        double number;
        std::string format;
        std::string text;
    };
    const std::vector<Case> cases = {
        {1234567.0, "0.00", "1.23M"}, {999.5, "0.00", "999.5"},    {-2000.0, "0.00", "-2000"},
        {1000.0, "0.00", "1.00K"},    {1500.0, "0.#", "1.5K"},      {2.5e9, "0.0", "2.5B"},
        {7e12, "0", "7T"},            {4.25e15, "0.00", "4.25Q"},  {1e18, "0.00", "1.00E"},
    };
    for (const Case& c : cases) EXPECT_EQ(CurrencyUtils::FormatCurrency(c.number, c.format), c.text) << c.number;
    // With no format given, two decimals are used: 1234567 gives 1.23M, while 42 is too small to
    // be shortened.
    EXPECT_EQ(CurrencyUtils::FormatCurrency<int>(1234567), "1.23M");
    EXPECT_EQ(CurrencyUtils::FormatCurrency<std::int64_t>(5'000'000'000'000'000'000LL), "5.00E");
    EXPECT_EQ(CurrencyUtils::FormatCurrency<int>(42), "42");
}

TEST(CurrencyUtilsTest, SuffixesTable) {
    const auto& suffixes = CurrencyUtils::Suffixes();
    EXPECT_EQ(suffixes.front(), "");
    // The table holds a lower-case k here, whereas the formatted amounts show a capital K, so the
    // table cannot be used to predict that output.
    EXPECT_EQ(suffixes[1], "k");
    EXPECT_EQ(suffixes[21], "V");
    EXPECT_EQ(suffixes.back(), "Ntg");
}

// A half goes to the even neighbour for int, so 2.5 gives 2 and 3.5 gives 4. The 64-bit version
// drops the fraction toward zero, so 3.5 gives 3 and -3.5 gives -3. A factor outside 0 to 1 is
// held at the nearer end: 2.0 gives the target and -1.0 the start.
TEST(CurrencyUtilsTest, LerpValueRoundsIntsToEvenAndTruncatesLongs) {
    EXPECT_EQ(CurrencyUtils::LerpValue<int>(0, 5, 0.5f), 2);
    EXPECT_EQ(CurrencyUtils::LerpValue<int>(0, 7, 0.5f), 4);
    EXPECT_EQ(CurrencyUtils::LerpValue<int>(10, 0, 0.25f), 8);  // 7.5 rounds to 8
    EXPECT_EQ(CurrencyUtils::LerpValue<int>(0, 100, 2.0f), 100);
    EXPECT_EQ(CurrencyUtils::LerpValue<int>(0, 100, -1.0f), 0);
    // The minimum is written as a subtraction because 2147483648 does not fit an int literal.
    EXPECT_EQ(CurrencyUtils::LerpValue<int>(-2147483647 - 1, 2147483647, 0.0f), -2147483647 - 1);
    EXPECT_FLOAT_EQ(CurrencyUtils::LerpValue<float>(1.0f, 2.0f, 0.25f), 1.25f);
    EXPECT_EQ(CurrencyUtils::LerpValue<std::int64_t>(0, 7, 0.5f), 3);
    EXPECT_EQ(CurrencyUtils::LerpValue<std::int64_t>(0, -7, 0.5f), -3);
    // A type without an interpolation rule is refused when called, not when compiled.
    EXPECT_THROW(CurrencyUtils::LerpValue<double>(0.0, 1.0, 0.5f), std::invalid_argument);
}

// Amounts beyond a float's 24 digits, at the ends of their type, and the
// distance of a and b overflowing the type: every result exact and in range.
TEST(CurrencyUtilsTest, LerpValueIsExactForLargeAmounts) {
    constexpr int kIntMax = 2147483647;
    constexpr int kIntMin = -kIntMax - 1;
    struct IntCase {
        int a, b;
        float t;
        int expected;
    };
    // 16777217 is 2^24 + 1, the first whole number a float cannot hold, so arithmetic in float
    // would lose the last unit. The factor 0.99999994 is 1 - 2^-24, which takes about 128 off the
    // maximum and leaves 2147483519. A NaN factor gives the start value.
    const std::vector<IntCase> ints = {
        {0, 16777217, 1.0f, 16777217},
        {0, 16777217, 0.5f, 8388608},              // 8388608.5: to the even neighbour
        {kIntMax - 1, kIntMax, 0.5f, kIntMax - 1},  // a float cast would overflow here
        {0, kIntMax, 1.0f, kIntMax},
        {0, kIntMax, 0.99999994f, 2147483519},
        {kIntMin, kIntMax, 0.5f, 0},                // -0.5
        {kIntMax, kIntMin, 0.25f, 1073741823},      // 1073741823.25
        {kIntMin, kIntMax, std::numeric_limits<float>::quiet_NaN(), kIntMin},
    };
    for (const IntCase& c : ints)
        EXPECT_EQ(CurrencyUtils::LerpValue<int>(c.a, c.b, c.t), c.expected) << c.a << " " << c.b << " " << c.t;

    constexpr std::int64_t kLongMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kLongMin = std::numeric_limits<std::int64_t>::min();
    struct LongCase {
        std::int64_t a, b;
        float t;
        std::int64_t expected;
    };
    // 9007199254740993 is 2^53 + 1, which even a double cannot hold. From the maximum to the
    // minimum the distance is 2^64 - 1, more than the signed type can store; a quarter of the way
    // gives 4611686018427387903.25, cut to the whole number.
    const std::vector<LongCase> longs = {
        {0, 9007199254740993, 1.0f, 9007199254740993},
        {0, 9007199254740993, 0.5f, 4503599627370496},  // .5 truncated
        {1000000000000000001, 1000000000000000003, 0.5f, 1000000000000000002},
        {kLongMin, kLongMax, 0.5f, 0},                  // -0.5 truncated toward zero
        {kLongMax, kLongMin, 0.25f, 4611686018427387903},
        {kLongMax, kLongMin, 1.0f, kLongMin},
        {-10, -3, 0.5f, -6},                             // -6.5 truncated toward zero
    };
    for (const LongCase& c : longs)
        EXPECT_EQ(CurrencyUtils::LerpValue<std::int64_t>(c.a, c.b, c.t), c.expected)
            << c.a << " " << c.b << " " << c.t;
}

// A host for the count-up routines.
class Host : public engine::Behaviour {
    ENGINE_OBJECT(Host, engine::Behaviour, "Tests", 0)

public:
    Host() = default;
    Host(const Host& other) = default;
};

TEST(CurrencyUtilsTest, CountUpShowsTheStartFirstAndTheTargetLast) {
    engine::testing::World world;
    engine::GameObject* object = engine::GameObject::CreateUI("Coins", nullptr);
    auto* label = object->AddComponent<engine::UIRichTextLabel>();
    auto* host = object->AddComponent<Host>();
    world.Step(1);

    std::vector<std::string> shown;
    int completed = 0;
    // This second coroutine only records the elapsed time of each update, which gives the number
    // of updates and the final time for the checks below.
    host->StartCoroutine(CurrencyUtils::FillTextTo(
        [&shown](float elapsed) { shown.push_back(std::to_string(elapsed)); }, 0.0f, 1.0f,
        nullptr));
    host->StartCoroutine(CurrencyUtils::FillCurrencyText<int>(label, 1000, 5000, "0.0", 0.0f, 1.0f,
                                                              [&completed] { ++completed; }));
    // The texts are compared later through stof, which stops at the suffix. That works because the
    // whole range from 1.0K to 5.0K shares one suffix.
    std::vector<std::string> texts;
    // The limit of 120 steps is about two seconds, twice the counting time, so a count that never
    // completes fails the assertion below instead of looping forever.
    for (int i = 0; i < 120 && completed == 0; ++i) {
        world.Step(1);
        texts.push_back(label->text());
    }
    ASSERT_EQ(completed, 1);
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts.front(), "1.0K");
    EXPECT_EQ(texts.back(), "5.0K");
    // The count only goes up.
    for (size_t i = 1; i < texts.size(); ++i) EXPECT_GE(std::stof(texts[i]), std::stof(texts[i - 1]));
    // About a second of 1/60 s frames, the last update at an elapsed of at least the time.
    EXPECT_GE(shown.size(), 60u);
    EXPECT_LE(shown.size(), 63u);
    EXPECT_GE(std::stof(shown.back()), 1.0f);
    // Extra frames after the end show that the callback is not repeated.
    world.Step(5);
    EXPECT_EQ(completed, 1);
}

TEST(CurrencyUtilsTest, CountUpWaitsItsDelayAndSurvivesALostLabel) {
    engine::testing::World world;
    // The host sits on its own object, so destroying the label later does not take the running
    // coroutine with it.
    engine::GameObject* hostObject = engine::GameObject::Create("Host");
    auto* host = hostObject->AddComponent<Host>();
    engine::GameObject* labelObject = engine::GameObject::CreateUI("Label", nullptr);
    auto* text = labelObject->AddComponent<engine::Text>();
    text->SetText("idle");
    world.Step(1);

    bool done = false;
    host->StartCoroutine(
        CurrencyUtils::FillCurrencyText<float>(text, 0.0f, 2000.0f, "0.00", 0.5f, 0.5f, [&done] { done = true; }));
    // At 0.4 s the delay of 0.5 s has not passed; the next 0.3 s bring the total to 0.7 s, about
    // 0.2 s into the count.
    world.StepSeconds(0.4f);
    EXPECT_EQ(text->text(), "idle");
    world.StepSeconds(0.3f);
    EXPECT_NE(text->text(), "idle");
    // The label goes in the middle of the count. About 0.3 s remain, so one more second is enough
    // for the callback to arrive without a label.
    engine::Object::Destroy(labelObject);
    world.StepSeconds(1.0f);
    EXPECT_TRUE(done);
}

TEST(CurrencyUtilsTest, AZeroTimeShowsTheTargetAtOnce) {
    engine::testing::World world;
    engine::GameObject* object = engine::GameObject::CreateUI("Label", nullptr);
    auto* text = object->AddComponent<engine::Text>();
    auto* host = object->AddComponent<Host>();
    world.Step(1);
    bool done = false;
    // With delay and time both 0, two steps are enough to show the target and complete: 2500 with
    // the format 0.0 gives 2.5K.
    host->StartCoroutine(CurrencyUtils::FillCurrencyText<int>(text, 0, 2500, "0.0", 0.0f, 0.0f, [&done] { done = true; }));
    world.Step(2);
    EXPECT_TRUE(done);
    EXPECT_EQ(text->text(), "2.5K");
}

} // namespace
