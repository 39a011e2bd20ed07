/*
 * Pins down a seeded random generator in two ways. Fixed seeds are compared with exact outputs and
 * derived values, so a change in the algorithm, or in how many outputs one call consumes, shows up
 * as a mismatch. Long runs then check the bounds of the float and integer draws. As each generator
 * is seeded by the test, the outcome is the same on every run.
 */
#include "engine/platform/Random.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <numbers>
#include <set>
#include <vector>

namespace {

using engine::Random;
using ::testing::ElementsAre;

constexpr int kDraws = 20000;

TEST(Random, GivenSeed42_ThenFirstOutputsMatchThePcgReference) {
    Random random(42);
    std::vector<std::uint32_t> first;
    for (int i = 0; i < 6; ++i) {
        first.push_back(random.NextU32());
    }
    // The published output of the PCG reference's demo for seed 42, stream 54.
    EXPECT_THAT(first, ElementsAre(0xa15c02b7U, 0x7b47f409U, 0xba1d3330U, 0x83d2f293U, 0xbfa4784bU, 0xcbed606eU));
}

TEST(Random, GivenSeed42_ThenDerivedValuesFollowTheirFormulas) {
    Random random(42);
    // The top 24 bits of an output divided by 2^24: 0xa15c02b7 gives 0xa15c02 / 16777216, about
    // 0.630. The Range call below takes the next output, 0x7b47f409, about 0.482, and so lands
    // near 14.82.
    EXPECT_EQ(random.Value01(), static_cast<float>(0xa15c02U) / 16777216.0F);
    EXPECT_EQ(random.Range(10.0F, 20.0F),
              static_cast<float>(10.0 + 10.0 * static_cast<double>(static_cast<float>(0x7b47f4U) / 16777216.0F)));

    Random dice(42);
    std::vector<int> throws;
    for (int i = 0; i < 8; ++i) {
        throws.push_back(dice.RangeInclusive(1, 6));
    }
    // The first six throws equal 1 plus the output modulo 6: 0xa15c02b7 is 2707161783, remainder
    // 3, hence 4.
    EXPECT_THAT(throws, ElementsAre(4, 4, 3, 2, 2, 5, 6, 4));
}

TEST(Random, GivenSameSeed_WhenReseeded_ThenSequenceRepeats) {
    Random random(7);
    const float value = random.Value01();
    const int number = random.RangeInclusive(-100, 100);
    const float angle = random.Angle();
    random.Seed(7);
    EXPECT_EQ(random.Value01(), value);
    EXPECT_EQ(random.RangeInclusive(-100, 100), number);
    EXPECT_EQ(random.Angle(), angle);
    EXPECT_NE(Random(8).NextU32(), Random(7).NextU32());
}

TEST(Random, GivenManyDraws_ThenFloatsStayInTheirRanges) {
    Random random(1);
    for (int i = 0; i < kDraws; ++i) {
        const float unit = random.Value01();
        ASSERT_GE(unit, 0.0F);
        ASSERT_LT(unit, 1.0F);
        const float angle = random.Angle();
        ASSERT_GE(angle, 0.0F);
        ASSERT_LT(angle, static_cast<float>(2.0 * std::numbers::pi));
        const float spread = random.Range(-3.0F, 3.0F);
        ASSERT_GE(spread, -3.0F);
        // The upper end is allowed here, unlike in Value01: narrowing to float can round up to it.
        // With bounds 10 and 20, the largest unit value gives about 20 - 6e-7, which becomes 20.
        ASSERT_LE(spread, 3.0F);
        const float reversed = random.Range(5.0F, 2.0F);
        ASSERT_GE(reversed, 2.0F);
        ASSERT_LE(reversed, 5.0F);
    }
    EXPECT_EQ(random.Range(4.5F, 4.5F), 4.5F);
}

struct IntRange {
    int a;
    int b;
};

class RandomIntRangeTest : public ::testing::TestWithParam<IntRange> {};

TEST_P(RandomIntRangeTest, GivenSmallRange_WhenDrawnOften_ThenEveryValueAppearsAndNoneOutside) {
    const int low = std::min(GetParam().a, GetParam().b);
    const int high = std::max(GetParam().a, GetParam().b);
    Random random(99);
    std::set<int> seen;
    for (int i = 0; i < kDraws; ++i) {
        const int value = random.RangeInclusive(GetParam().a, GetParam().b);
        ASSERT_GE(value, low);
        ASSERT_LE(value, high);
        seen.insert(value);
    }
    // Together with the bounds above, the count proves every value was hit. The int subtraction
    // fits for these narrow ranges but would overflow for the whole int range.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(high - low + 1));
}

INSTANTIATE_TEST_SUITE_P(Ranges, RandomIntRangeTest,
                         ::testing::Values(IntRange{0, 0}, IntRange{1, 6}, IntRange{6, 1}, IntRange{-2, 2},
                                           IntRange{INT_MAX - 3, INT_MAX}, IntRange{INT_MIN, INT_MIN + 3}));

TEST(Random, GivenTheWholeIntRange_WhenDrawn_ThenBothSignsAppear) {
    Random random(3);
    bool negative = false;
    bool positive = false;
    for (int i = 0; i < 64; ++i) {
        // This range holds 2^32 values, a width that wraps to 0 in 32 unsigned bits.
        const int value = random.RangeInclusive(INT_MIN, INT_MAX);
        negative = negative || value < 0;
        positive = positive || value > 0;
    }
    EXPECT_TRUE(negative);
    EXPECT_TRUE(positive);
}

}  // namespace
