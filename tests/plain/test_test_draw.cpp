#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <numeric>
#include <vector>

#include "bank/TestDraw.h"

namespace {

// The well-known sequence of this generator for seed 1.
TEST(TestRandom, FirstNumbersForSeedOne) {
    CTestRandom random(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    for (int value : expected) EXPECT_EQ(random.Next(), value);
}

TEST(TestRandom, StaysInFifteenBitsForAnySeed) {
    for (unsigned seed : {0U, 1U, 0x7FFFFFFFU, 0x80000000U, UINT_MAX}) {
        CTestRandom random(seed);
        for (int i = 0; i < 10000; ++i) {
            const int value = random.Next();
            ASSERT_GE(value, 0) << seed;
            ASSERT_LE(value, 32767) << seed;
        }
    }
}

// Seed 1 gives 41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962: modulo 10 plus one
// that is 2 8 5 1 10 (5 again) 9 (9 again) 3.
TEST(TestDraw, SkipsNumbersAlreadyDrawnAndKeepsDrawOrder) {
    EXPECT_EQ(DrawTestOrder(10, 7, 1), (std::vector<int>{2, 8, 5, 1, 10, 9, 3}));
    EXPECT_EQ(DrawTestOrder(10, 3, 1), (std::vector<int>{2, 8, 5}));
}

struct DrawCase {
    unsigned nBankSize;
    unsigned nTestCount;
    unsigned seed;
    size_t nExpected;
};

class Draw : public ::testing::TestWithParam<DrawCase> {};

TEST_P(Draw, DistinctNumbersOfTheBankReachable) {
    const DrawCase& c = GetParam();
    const std::vector<int> order = DrawTestOrder(c.nBankSize, c.nTestCount, c.seed);
    ASSERT_EQ(order.size(), c.nExpected);

    const unsigned nReachable = std::min(c.nBankSize, 32768U);
    std::vector<bool> seen(nReachable + 1, false);
    for (int number : order) {
        ASSERT_GE(number, 1);
        ASSERT_LE(static_cast<unsigned>(number), nReachable);
        EXPECT_FALSE(seen[static_cast<size_t>(number)]) << number << " drawn twice";
        seen[static_cast<size_t>(number)] = true;
    }
    EXPECT_EQ(order, DrawTestOrder(c.nBankSize, c.nTestCount, c.seed)) << "same seed, same order";
}

INSTANTIATE_TEST_SUITE_P(
    Table, Draw,
    ::testing::Values(DrawCase{10, 3, 1, 3}, DrawCase{10, 10, 7, 10}, DrawCase{10, 100, 7, 10},
                      DrawCase{10, UINT_MAX, 42, 10},  // a negative count from the settings
                      DrawCase{1, 10, 5, 1}, DrawCase{5, 0, 5, 0}, DrawCase{0, 10, 5, 0},
                      DrawCase{0, 0, 5, 0}, DrawCase{32768, 32768, 3, 32768},
                      DrawCase{32769, 32769, 3, 32768}, DrawCase{40000, 40000, 1700000000U, 32768},
                      DrawCase{40000, 100, 9, 100}, DrawCase{UINT_MAX, UINT_MAX, 11, 32768}));

TEST(TestDraw, WholeBankWhenTheCountReachesIt) {
    for (unsigned nBank : {1U, 2U, 17U, 500U}) {
        std::vector<int> order = DrawTestOrder(nBank, nBank + 3, nBank);
        std::sort(order.begin(), order.end());
        std::vector<int> all(nBank);
        std::iota(all.begin(), all.end(), 1);
        EXPECT_EQ(order, all) << nBank;
    }
}

TEST(TestDraw, LargeBankEndsWithEveryReachableNumber) {
    std::vector<int> order = DrawTestOrder(40000, 40000, 12345);
    ASSERT_EQ(order.size(), 32768U);
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order.front(), 1);
    EXPECT_EQ(order.back(), 32768);
    EXPECT_EQ(std::adjacent_find(order.begin(), order.end()), order.end());
}

TEST(TestDraw, SeedDecidesTheOrder) {
    EXPECT_EQ(DrawTestOrder(100, 10, 99), DrawTestOrder(100, 10, 99));
    EXPECT_NE(DrawTestOrder(100, 10, 99), DrawTestOrder(100, 10, 100));
}

}  // namespace
