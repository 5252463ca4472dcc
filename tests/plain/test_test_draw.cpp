#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "bank/MissScore.h"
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

    std::vector<bool> seen(static_cast<size_t>(c.nBankSize) + 1, false);
    for (int number : order) {
        ASSERT_GE(number, 1);
        ASSERT_LE(static_cast<unsigned>(number), c.nBankSize);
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
                      DrawCase{32769, 32769, 3, 32769}, DrawCase{40000, 40000, 1700000000U, 40000},
                      DrawCase{40000, 100, 9, 100}, DrawCase{1000000, UINT_MAX, 11, 1000000}));

TEST(TestDraw, WholeBankWhenTheCountReachesIt) {
    for (unsigned nBank : {1U, 2U, 17U, 500U}) {
        std::vector<int> order = DrawTestOrder(nBank, nBank + 3, nBank);
        std::sort(order.begin(), order.end());
        std::vector<int> all(nBank);
        std::iota(all.begin(), all.end(), 1);
        EXPECT_EQ(order, all) << nBank;
    }
}

// A test of a whole large bank ends, having asked every question once.
TEST(TestDraw, LargeBankWholeTestEndsWithEveryNumber) {
    for (unsigned nBank : {32769U, 40000U, 250000U}) {
        std::vector<int> order = DrawTestOrder(nBank, nBank, 12345);
        std::sort(order.begin(), order.end());
        std::vector<int> all(nBank);
        std::iota(all.begin(), all.end(), 1);
        EXPECT_EQ(order, all) << nBank;
    }
}

// Above 32768 questions each number takes two of the generator's numbers, the first as the high
// 15 bits: seed 1's pairs (41, 18467), (6334, 26500), ... modulo 100000, plus one.
TEST(TestDraw, LargeBankDrawsThirtyBitNumbers) {
    EXPECT_EQ(DrawTestOrder(100000, 5, 1), (std::vector<int>{61956, 79013, 45517, 40463, 15281}));

    const std::vector<int> order = DrawTestOrder(1000000, 2000, 77);
    const auto nAbove = std::count_if(order.begin(), order.end(), [](int n) { return n > 32768; });
    EXPECT_GT(nAbove, 1800) << "about 97% of a million lie above 32768";
}

// Up to 32768 questions the draw is the one the program always made: each number the
// generator's next modulo the bank size, repeats drawn again.
std::vector<int> DrawnAsAlways(unsigned nBankSize, unsigned nTestCount, unsigned seed) {
    std::vector<int> order;
    std::vector<bool> drawn(nBankSize, false);
    CTestRandom random(seed);
    while (order.size() < std::min(nTestCount, nBankSize)) {
        const auto r = static_cast<unsigned>(random.Next()) % nBankSize;
        if (!drawn[r]) order.push_back(static_cast<int>(r + 1));
        drawn[r] = true;
    }
    return order;
}

TEST(TestDraw, SmallBanksDrawAsAlways) {
    const struct {
        unsigned nBank, nCount, seed;
    } cases[] = {{1, 1, 0},       {7, 7, 1},         {100, 10, 1700000000U}, {1000, 1000, 5},
                 {32767, 50, 99}, {32768, 32768, 3}, {32768, 10, UINT_MAX}};
    for (const auto& c : cases)
        EXPECT_EQ(DrawTestOrder(c.nBank, c.nCount, c.seed),
                  DrawnAsAlways(c.nBank, c.nCount, c.seed))
            << c.nBank << " " << c.nCount << " " << c.seed;
}

TEST(TestDraw, SeedDecidesTheOrder) {
    EXPECT_EQ(DrawTestOrder(100, 10, 99), DrawTestOrder(100, 10, 99));
    EXPECT_NE(DrawTestOrder(100, 10, 99), DrawTestOrder(100, 10, 100));
}

// ---- Weak first ----

// The draw over a table of scores.
std::vector<int> DrawWeakFirstOrder(const std::vector<double>& scores, unsigned nTestCount,
                                    unsigned seed) {
    return ::DrawWeakFirstOrder(
        static_cast<unsigned>(scores.size()), [&scores](unsigned i) { return scores[i]; },
        nTestCount, seed);
}

// Miss scores of (answered, right): (0, 0) 1/2, (3, 0) 4/5, (3, 3) 1/5, (4, 1) 2/3, (1, 0) 2/3,
// (9, 0) 10/11, (-2, 5) 1/2 as a new question.
const std::vector<double> kScores = {MissScore(0, 0), MissScore(3, 0), MissScore(3, 3),
                                     MissScore(4, 1), MissScore(1, 0), MissScore(9, 0),
                                     MissScore(-2, 5)};

struct WeakCase {
    unsigned nTestCount;
    unsigned seed;
    // Each group holds equal scores, in any order; the groups come in this order.
    std::vector<std::set<int>> groups;
};

TEST(WeakFirstDraw, HighestMissScoreFirstTiesTogether) {
    const WeakCase cases[] = {
        {7, 1, {{6}, {2}, {4, 5}, {1, 7}, {3}}},
        {100, 2, {{6}, {2}, {4, 5}, {1, 7}, {3}}},
        {1, 3, {{6}}},
        {3, 4, {{6}, {2}, {4, 5}}},  // the third is one of the tie
        {0, 5, {}},
    };
    for (const WeakCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.nTestCount) + " seed " + std::to_string(c.seed));
        const std::vector<int> order = DrawWeakFirstOrder(kScores, c.nTestCount, c.seed);
        ASSERT_EQ(order.size(), std::min<size_t>(c.nTestCount, kScores.size()));
        size_t at = 0;
        for (const std::set<int>& group : c.groups)
            for (size_t i = 0; i < group.size() && at < order.size(); ++i, ++at)
                EXPECT_EQ(group.count(order[at]), 1U) << "place " << at << ": " << order[at];
        EXPECT_EQ(order, DrawWeakFirstOrder(kScores, c.nTestCount, c.seed)) << "same seed";
    }
    EXPECT_TRUE(DrawWeakFirstOrder({}, 10, 1).empty());
}

// Whatever the test's size, it asks distinct questions whose scores are the highest of the
// bank, in falling order.
TEST(WeakFirstDraw, AsksTheHighestScoresInFallingOrder) {
    std::vector<double> scores(5000);
    for (int i = 0; i < 5000; ++i) scores[static_cast<size_t>(i)] = MissScore(i % 7, i % 3);
    std::vector<double> highest = scores;
    std::sort(highest.begin(), highest.end(), std::greater<>());
    for (unsigned k : {1U, 10U, 333U, 4999U, 5000U}) {
        SCOPED_TRACE(k);
        const std::vector<int> order = DrawWeakFirstOrder(scores, k, 8);
        ASSERT_EQ(order.size(), k);
        std::vector<double> asked;
        asked.reserve(k);
        for (int number : order) asked.push_back(scores.at(static_cast<size_t>(number - 1)));
        EXPECT_TRUE(std::equal(asked.begin(), asked.end(), highest.begin()));
        std::vector<int> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    }
}

// Tied questions come in every order as the seed changes, from anywhere in a large bank.
TEST(WeakFirstDraw, TiesComeInEveryOrder) {
    const std::vector<double> three(3, MissScore(2, 1));
    std::set<std::vector<int>> orders;
    for (unsigned seed = 0; seed < 600; ++seed) orders.insert(DrawWeakFirstOrder(three, 3, seed));
    EXPECT_EQ(orders.size(), 6U);

    // All new: the first ten come from the whole of a hundred thousand questions.
    const std::vector<double> allNew(100000, MissScore(0, 0));
    int nHighest = 0;
    for (unsigned seed = 0; seed < 20; ++seed) {
        const std::vector<int> order = DrawWeakFirstOrder(allNew, 10, seed);
        nHighest = std::max(nHighest, *std::max_element(order.begin(), order.end()));
    }
    EXPECT_GT(nHighest, 90000);
}

}  // namespace
