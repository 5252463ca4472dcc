#include <gtest/gtest.h>

#include <climits>

#include "bank/MissScore.h"

namespace {

struct ScoreCase {
    int nAnswered;
    int nRight;
    double score;
};

TEST(MissScore, FromCountsAsTheFileHoldsThem) {
    const ScoreCase cases[] = {
        {0, 0, 0.5},        // never asked
        {3, 0, 4.0 / 5.0},  // missed every time
        {3, 3, 1.0 / 5.0},  // always right
        {4, 1, 4.0 / 6.0},
        {-5, 2, 0.5},        // a negative count is taken as none
        {2, 7, 1.0 / 4.0},   // more right than answered is all right
        {2, -3, 3.0 / 4.0},  // a negative right is none right
        {INT_MAX, 0, 1.0},   // no overflow at the ends of int
        {INT_MAX, INT_MAX, 0.0},
        {INT_MIN, INT_MIN, 0.5},
    };
    for (const ScoreCase& c : cases)
        EXPECT_NEAR(MissScore(c.nAnswered, c.nRight), c.score, 1e-9)
            << c.nAnswered << " answered, " << c.nRight << " right";
}

TEST(MissScore, MoreMissesRankHigherAndMoreEvidenceMovesAwayFromAHalf) {
    EXPECT_GT(MissScore(2, 0), MissScore(1, 0));
    EXPECT_GT(MissScore(1, 0), MissScore(0, 0));
    EXPECT_GT(MissScore(0, 0), MissScore(1, 1));
    EXPECT_GT(MissScore(1, 1), MissScore(2, 2));
}

}  // namespace
