/*
 * Checks the seeded generator: its raw sequence, its repeatability, and the ranges and chances
 * drawn from it. Each test seeds its own Random, so the draws, and with them the statistical
 * tolerances, come out the same on every run. Integer ranges leave out the top, while float ranges
 * may return either end.
 */
#include "engine/random.h"

#include <array>
#include <climits>
#include <cstdint>
#include <gtest/gtest.h>
#include <utility>

namespace wc::engine {
namespace {

// Pins the generator: a change to the algorithm or its seeding changes every board of every saved seed.
TEST(Random, SeedOneGivesItsPinnedSequence) {
    Random random(1);
    constexpr std::array<std::uint64_t, 4> expected{0xb3f2af6d0fc710c5ULL, 0x853b559647364ceaULL, 0x92f89756082a4514ULL,
                                                    0x642e1c7bc266a3a7ULL};
    for (const std::uint64_t value : expected)
        EXPECT_EQ(random.NextU64(), value);

    // A second generator from the same seed, because the draws above have already moved the first
    // one on.
    Random ranges(1);
    constexpr std::array<int, 6> rolls{70, 52, 57, 39, 69, 14};
    for (const int roll : rolls)
        EXPECT_EQ(ranges.Range(0, 100), roll);
}

// Reseeding after 1000 draws must leave nothing of the old state behind: a then matches a
// generator newly made from 7.
TEST(Random, OneSeedOneSequenceAndReseedStartsItAgain) {
    Random a(20261229), b(20261229), other(20261230);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        const std::uint64_t value = a.NextU64();
        EXPECT_EQ(value, b.NextU64());
        differs = differs || value != other.NextU64();
    }
    EXPECT_TRUE(differs);

    a.Reseed(7);
    Random fresh(7);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(a.Range(-50, 50), fresh.Range(-50, 50));
}

TEST(Random, IntegerRangesStayInsideAndExcludeTheTop) {
    // The last pair spans 4294967295 values, more than an int can hold, so computing high - low in
    // int would overflow.
    const std::array<std::pair<int, int>, 6> ranges{
        {{0, 1}, {-10, -3}, {-5, 5}, {INT_MIN, INT_MIN + 3}, {INT_MAX - 3, INT_MAX}, {INT_MIN, INT_MAX}}};
    Random random(99);
    for (const auto& [low, high] : ranges) {
        bool sawLow = false;
        for (int i = 0; i < 5000; ++i) {
            const int value = random.Range(low, high);
            ASSERT_GE(value, low) << low << ".." << high;
            ASSERT_LT(value, high) << low << ".." << high;
            sawLow = sawLow || value == low;
        }
        // The low end is looked for only in narrow ranges. Ten values over 5000 draws give about
        // 500 hits each, but a given value of the full int range would hardly ever turn up.
        if (std::int64_t{high} - low <= 10) EXPECT_TRUE(sawLow) << low << ".." << high;
    }
}

// With the top at or below the bottom there is nothing to draw, and the first argument comes back
// even when it is the larger.
TEST(Random, EmptyIntegerRangeAnswersItsMinimum) {
    Random random(3);
    EXPECT_EQ(random.Range(4, 4), 4);
    EXPECT_EQ(random.Range(9, 2), 9);
    EXPECT_EQ(random.Range(INT_MAX, INT_MIN), INT_MAX);
}

TEST(Random, DieRollsAreRoughlyUniform) {
    constexpr int SIDES = 6;
    constexpr int DRAWS = 60000;
    constexpr double EXPECTED = double(DRAWS) / SIDES;
    std::array<int, SIDES> counts{};
    Random random(12345);
    for (int i = 0; i < DRAWS; ++i)
        ++counts[std::size_t(random.Range(0, SIDES))];
    // Each side is expected 10000 times and may be off by 500.
    for (const int count : counts)
        EXPECT_NEAR(count, EXPECTED, EXPECTED * 0.05);
}

TEST(Random, FloatDrawsStayInsideTheirEnds) {
    Random random(5);
    for (int i = 0; i < 20000; ++i) {
        const float value = random.Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        const float ranged = random.Range(-2.5f, 0.25f);
        ASSERT_GE(ranged, -2.5f);
        ASSERT_LE(ranged, 0.25f);
        // Float ends given the wrong way round still draw between them, unlike the integer
        // overload, which answers its first argument.
        const float reversed = random.Range(3.0f, 1.0f);
        ASSERT_GE(reversed, 1.0f);
        ASSERT_LE(reversed, 3.0f);
    }
    EXPECT_EQ(random.Range(1.5f, 1.5f), 1.5f);
}

TEST(Random, ChanceHonoursItsEnds) {
    Random random(8);
    int hits = 0;
    for (int i = 0; i < 10000; ++i) {
        ASSERT_TRUE(random.Chance(1.0f));
        ASSERT_FALSE(random.Chance(0.0f));
        ASSERT_FALSE(random.Chance(-1.0f));
        hits += random.Chance(0.25f) ? 1 : 0;
    }
    EXPECT_NEAR(hits, 2500, 250);
}

} // namespace
} // namespace wc::engine
