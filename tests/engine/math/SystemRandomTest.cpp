/*
 * Checks a seeded random generator through its draws alone. Equal seeds must replay one mixed
 * sequence, and draws must stay inside half-open ranges. Negative or reversed bounds must throw,
 * and a byte fill must cover an odd-sized buffer. Fixed seeds make the results repeatable, except
 * where two unseeded generators are compared.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "engine/math/SystemRandom.h"

namespace engine {
namespace {

// Interleaves four kinds of draw on one object, so a difference in any of them shows up in the 64
// values returned.
std::vector<long long> Draws(SystemRandom& random) {
    std::vector<long long> values;
    for (int i = 0; i < 16; ++i) {
        values.push_back(random.Next());
        values.push_back(random.Next(10));
        values.push_back(random.Next(-5, 5));
        // Scaling by 1e15 turns the fraction into an integer that fits the shared vector and still
        // keeps about fifteen decimal digits.
        values.push_back(static_cast<long long>(random.NextDouble() * 1e15));
    }
    return values;
}

TEST(SystemRandomTest, EqualSeedsGiveEqualSequences) {
    SystemRandom a(42);
    SystemRandom b(42);
    EXPECT_EQ(Draws(a), Draws(b));
    SystemRandom c(43);
    SystemRandom d(42);
    EXPECT_NE(Draws(c), Draws(d));
    // Unseeded objects made back to back still differ.
    SystemRandom e;
    SystemRandom f;
    EXPECT_NE(Draws(e), Draws(f));
}

TEST(SystemRandomTest, DrawsStayInTheirRanges) {
    SystemRandom random(1);
    std::array<int, 4> seen{};
    for (int i = 0; i < 4000; ++i) {
        const int any = random.Next();
        ASSERT_GE(any, 0);
        ASSERT_LT(any, INT_MAX);
        const int below = random.Next(4);
        ASSERT_GE(below, 0);
        ASSERT_LT(below, 4);
        ++seen[static_cast<std::size_t>(below)];
        const int between = random.Next(-2, 3);
        ASSERT_GE(between, -2);
        ASSERT_LT(between, 3);
        const double unit = random.NextDouble();
        ASSERT_GE(unit, 0.0);
        ASSERT_LT(unit, 1.0);
        const float single = random.NextSingle();
        ASSERT_GE(single, 0.0f);
        ASSERT_LT(single, 1.0f);
    }
    // 4000 draws over four values average 1000 each, so 800 leaves room for chance but catches a
    // lopsided spread.
    for (const int count : seen) EXPECT_GT(count, 800);
    EXPECT_EQ(random.Next(0), 0);
    EXPECT_EQ(random.Next(7, 7), 7);
    // This range is 2^32 - 1 wide, which an int can't hold, so the width needs a wider type.
    EXPECT_LT(random.Next(INT_MIN, INT_MAX), INT_MAX);
}

TEST(SystemRandomTest, BadBoundsAreProgrammingErrors) {
    SystemRandom random(3);
    EXPECT_THROW(random.Next(-1), std::out_of_range);
    EXPECT_THROW(random.Next(5, 4), std::out_of_range);
}

TEST(SystemRandomTest, NextBytesFillsTheWholeBuffer) {
    SystemRandom a(9);
    SystemRandom b(9);
    // 37 is not a multiple of four or eight, which leaves a partial word at the end.
    std::vector<std::uint8_t> first(37, 0);
    std::vector<std::uint8_t> second(37, 0);
    a.NextBytes(first);
    b.NextBytes(second);
    EXPECT_EQ(first, second);
    int zeros = 0;
    for (const std::uint8_t byte : first) zeros += byte == 0 ? 1 : 0;
    EXPECT_LT(zeros, 5);  // the tail past the last whole word is filled too
    a.NextBytes({});
}

} // namespace
} // namespace engine
