/*
 * Tests random helpers by drawing many times and checking limits, coverage and frequencies, along
 * with the MinMaxFloat and MinMaxInt ranges. Two generators are involved: RandomSystem uses one
 * owned by RandomUtils and seeded by InitSeed, while RandomInt, RandomColor and others draw from
 * the engine generator, whose state can be set, saved and restored. That global state is why some
 * tests seed it immediately before the draws they compare. The fixture keeps a World alive for the
 * RandomUtils tests, and the last tests cover clamping and reading the ranges from JSON.
 */
#include "framework/kernel/utils/RandomUtils.h"

#include <algorithm>
#include <climits>
#include <numeric>
#include <set>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/Random.h"
#include "engine/assets/JsonFields.h"
#include "engine/testing/World.h"
#include "framework/kernel/utils/MinMaxFloat.h"
#include "framework/kernel/utils/MinMaxInt.h"

namespace {

using Kivo::RandomUtils;

// Large enough that a given value out of ten equally likely ones is practically certain to appear.
constexpr int kDraws = 2000;

class RandomUtilsTest : public ::testing::Test {
protected:
    engine::testing::World world;
};

TEST_F(RandomUtilsTest, IntegerRangesIncludeOrExcludeTheUpperBoundAsNamed) {
    struct Case {
        const char* name;
        // A plain function pointer suffices because the lambdas in the table capture nothing.
        int (*draw)();
        int low;
        int high;        // largest value that may appear
        bool highSeen;   // whether it must appear in kDraws draws
    };
    // The upper bound is included by RandomInt and RandomSystem but excluded by UniqueRandomInt
    // and MinMaxInt, so the latter two stop at 5 for (1, 6). The INT_MAX rows matter because an
    // inclusive bound computed as max + 1 in int would overflow.
    const Case cases[] = {
        {"RandomInt(1, 6)", [] { return RandomUtils::RandomInt(1, 6); }, 1, 6, true},
        {"RandomInt(3, 3)", [] { return RandomUtils::RandomInt(3, 3); }, 3, 3, true},
        {"UniqueRandomInt(1, 6)", [] { return RandomUtils::UniqueRandomInt(1, 6); }, 1, 5, true},
        {"MinMaxInt(1, 6)", [] { return Kivo::MinMaxInt(1, 6).RandomValue(); }, 1, 5, true},
        {"RandomSystem(0, 9)", [] { return RandomUtils::RandomSystem(0, 9); }, 0, 9, true},
        {"RandomInt near INT_MAX", [] { return RandomUtils::RandomInt(INT_MAX - 1, INT_MAX); }, INT_MAX - 1,
         INT_MAX, true},
        {"RandomSystem near INT_MAX", [] { return RandomUtils::RandomSystem(INT_MAX - 1, INT_MAX); }, INT_MAX - 1,
         INT_MAX, true},
    };
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < kDraws; ++i) seen.insert(c.draw());
        // The set is sorted, so its two ends are the smallest and largest draws. Equality shows
        // both that the limits are reached and that nothing lies outside them.
        EXPECT_EQ(*seen.begin(), c.low) << c.name;
        EXPECT_EQ(*seen.rbegin(), c.high) << c.name;
    }
    EXPECT_THROW(RandomUtils::RandomSystem(5, 1), std::out_of_range);
}

TEST_F(RandomUtilsTest, FloatRangesAndTheWidenedUpperBound) {
    // Both trackers start at the opposite end of the range, so the first draw can already move
    // them.
    float highest = 0.0f;
    float lowest = 1.0f;
    for (int i = 0; i < kDraws; ++i) {
        const float f = RandomUtils::RandomFloat(0.0f, 1.0f);
        highest = std::max(highest, f);
        lowest = std::min(lowest, f);
        const float v = Kivo::MinMaxFloat(0.0f, 1.0f).RandomValue();
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
        const float s = RandomUtils::RandomSystem(2.0f, 3.0f);
        EXPECT_GE(s, 2.0f);
        EXPECT_LE(s, 3.0001f);
        // Here the upper bound is strict, whereas the other float draws may reach it or, with
        // RandomFloat and RandomSystem, be allowed slightly past it.
        const float n = RandomUtils::GetRandomNumber(-1.0f, 1.0f);
        EXPECT_GE(n, -1.0f);
        EXPECT_LT(n, 1.0f);
    }
    EXPECT_GE(lowest, 0.0f);
    EXPECT_LE(highest, 1.0001f);
    EXPECT_GT(highest, 0.99f);

    const engine::Vector3 v = RandomUtils::RandomVector3(engine::Vector3(1, 2, 3), engine::Vector3(1, 2, 3));
    EXPECT_GE(v.x, 1.0f);
    EXPECT_LE(v.x, 1.0001f);
    EXPECT_GE(v.z, 3.0f);
    EXPECT_LE(v.z, 3.0001f);
}

TEST_F(RandomUtilsTest, SeedRepeatsTheOwnGeneratorButNotTheEngineOne) {
    // Twenty draws from ten values make an accidental match between two runs negligible.
    const auto run = [] {
        std::vector<int> values;
        for (int i = 0; i < 20; ++i) values.push_back(RandomUtils::RandomSystem(0, 9));
        return values;
    };
    RandomUtils::InitSeed(42);
    const std::vector<int> first = run();
    RandomUtils::InitSeed(42);
    const std::vector<int> second = run();
    EXPECT_EQ(first, second);

    // The seed reaches only the class's own generator: the engine's sequence goes on.
    engine::Random::InitState(7);
    const int engineFirst = RandomUtils::RandomInt(0, 1'000'000);
    engine::Random::InitState(7);
    // Placed between seeding the engine and drawing from it: if InitSeed touched the engine
    // generator, the next number would differ from engineFirst.
    RandomUtils::InitSeed(1);
    EXPECT_EQ(RandomUtils::RandomInt(0, 1'000'000), engineFirst);
}

TEST_F(RandomUtilsTest, ShapesColoursAndCoins) {
    bool sawTrue = false;
    bool sawFalse = false;
    std::set<int> signs;
    for (int i = 0; i < 200; ++i) {
        // The circle is filled, so the length is at most the radius, while the sphere call below
        // returns points on the surface with a length equal to the radius.
        const engine::Vector2 c = RandomUtils::RandomUnitCircle(2.0f);
        EXPECT_LE(c.magnitude(), 2.0001f);
        const engine::Vector3 s = RandomUtils::RandomUnitSphere(3.0f);
        EXPECT_NEAR(s.magnitude(), 3.0f, 1e-4f);
        const engine::Color color = RandomUtils::RandomColor();
        EXPECT_EQ(color.a, 1.0f);
        EXPECT_GE(color.r, 0.0f);
        EXPECT_LE(color.b, 1.0f);
        EXPECT_EQ(RandomUtils::RandomColorHSV().a, 1.0f);
        const engine::Quaternion q = RandomUtils::RandomRotation();
        // The dot product of a quaternion with itself is its squared length, which is 1 for a
        // valid rotation.
        EXPECT_NEAR(engine::Quaternion::Dot(q, q), 1.0f, 1e-4f);
        (RandomUtils::RandomBool() ? sawTrue : sawFalse) = true;
        signs.insert(RandomUtils::RandomSign());
    }
    EXPECT_TRUE(sawTrue);
    EXPECT_TRUE(sawFalse);
    EXPECT_EQ(signs, (std::set<int>{-1, 1}));

    // Colour channels are drawn red, green, blue in that order.
    engine::Random::InitState(3);
    // Separate statements fix the order of the draws; C++ leaves the evaluation order of function
    // arguments open.
    const float r = engine::Random::Value();
    const float g = engine::Random::Value();
    const float b = engine::Random::Value();
    engine::Random::InitState(3);
    const engine::Color color = RandomUtils::RandomColor();
    EXPECT_EQ(color.r, r);
    EXPECT_EQ(color.g, g);
    EXPECT_EQ(color.b, b);
}

TEST_F(RandomUtilsTest, GetRandomPicksAnElementAndGivesADefaultForAnEmptyCollection) {
    const std::vector<int> items = {4, 8, 15};
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) seen.insert(RandomUtils::GetRandom(items));
    EXPECT_EQ(seen, (std::set<int>{4, 8, 15}));

    // Saves the state so that the number drawn after the two empty picks can be drawn again from
    // here. The two agree only if the empty picks consumed nothing.
    const engine::Random::State before = engine::Random::state();
    EXPECT_EQ(RandomUtils::GetRandom(std::vector<int>{}), 0);
    EXPECT_EQ(RandomUtils::GetRandom(std::vector<std::string>{}), "");
    const float next = engine::Random::Value();
    engine::Random::SetState(before);
    EXPECT_EQ(engine::Random::Value(), next);  // nothing was drawn
}

TEST_F(RandomUtilsTest, RandomRangeGivesEveryOrderEquallyOften) {
    // 60 000 shuffles of the sub-range {1, 2, 3}: each of the six orders must
    // come up 10 000 +- 600 times (drawing over the whole range gives 8 889 or 11 111).
    engine::Random::InitState(20240611);
    std::map<std::vector<int>, int> counts;
    for (int i = 0; i < 60000; ++i) {
        std::vector<int> list = {0, 1, 2, 3};
        // Both bounds are inclusive indices: positions 1 to 3 are shuffled and position 0 must
        // stay put.
        RandomUtils::RandomRange(list, 1, 3);
        ASSERT_EQ(list[0], 0);
        ++counts[list];
    }
    ASSERT_EQ(counts.size(), 6u);
    for (const auto& [order, count] : counts) EXPECT_NEAR(count, 10000, 600) << order[1] << order[2] << order[3];
}

TEST_F(RandomUtilsTest, ShuffleKeepsTheItemsAndLeavesTinyListsAlone) {
    std::vector<int> empty;
    RandomUtils::Shuffle(empty);
    EXPECT_TRUE(empty.empty());
    std::vector<int> one = {7};
    RandomUtils::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{7});

    // Three items have six orders; with 200 fair shuffles the chance of missing one is negligible.
    std::set<std::vector<int>> orders;
    for (int i = 0; i < 200; ++i) {
        std::vector<int> list = {1, 2, 3};
        RandomUtils::Shuffle(list);
        std::vector<int> sorted = list;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3}));
        orders.insert(list);
    }
    EXPECT_EQ(orders.size(), 6u);
}

TEST(MinMaxTest, AverageAndClamp) {
    const Kivo::MinMaxFloat f(1.0f, 3.0f);
    EXPECT_FLOAT_EQ(f.TimeAverage(), 2.0f);
    EXPECT_EQ(f.Clamp(0.5f), 1.0f);
    EXPECT_EQ(f.Clamp(9.0f), 3.0f);
    EXPECT_EQ(f.Clamp(2.5f), 2.5f);

    // Both ends belong to the clamped range: -5 rises to -2, 5 drops to 4, and 1 passes unchanged.
    const Kivo::MinMaxInt i(-2, 4);
    EXPECT_EQ(i.Clamp(-5), -2.0f);
    EXPECT_EQ(i.Clamp(5), 4.0f);
    EXPECT_EQ(i.Clamp(1), 1.0f);
    // With an excluded upper bound the range (3, 3) would be empty, so equal bounds must give the
    // bound itself.
    EXPECT_EQ(Kivo::MinMaxInt(3, 3).RandomValue(), 3);
}

TEST(MinMaxTest, ReadFromSettingsKeepsMissingFields) {
    engine::testing::World world;
    Kivo::MinMaxFloat f(5.0f, 6.0f);
    Kivo::MinMaxInt i(5, 6);
    // Both ranges read the same document, which has no max field, so each keeps its max of 6. The
    // rejected integer does not make ReadDocument fail, as the assertion still expects true.
    ASSERT_TRUE(engine::JsonFields::ReadDocument(R"({"min": 0.5})", "Test", [&](const engine::JsonFields& fields) {
        f.Read(fields);
        i.Read(fields);
    }));
    EXPECT_EQ(f.min, 0.5f);
    EXPECT_EQ(f.max, 6.0f);
    EXPECT_EQ(i.min, 5);  // 0.5 is no integer: logged and kept
    EXPECT_EQ(i.max, 6);
}

} // namespace
