/*
 * Checks the text shown after a test, its percentage and the step that stores it in the score
 * history. BuildResultText makes one row per drawn question from the draw, the choices, the flags
 * and the question's own counts, then closes with a summary. TestPercentage takes the count of
 * right answers from the history entry at m_nRateCount and divides it by the length of the draw.
 * RecordTestResult overwrites that same entry with the percentage and moves the position on, so
 * text and percentage must be taken before it runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bank/CMerixData.h"
#include "bank/TestResult.h"
#include "text/CodePage.h"

namespace {

// A bank and a finished test on it; rows and the summary are compared as the program's bytes.
class ResultText : public ::testing::Test {
protected:
    // The arguments are answered then right, but a row prints right first: 1 and 0 come out as
    // 0/1.
    void AddQuestion(int nAnswer, int nAnswered, int nCorrect) {
        m_data.AddQuestion(
            new CQuestion("Q", "a", "b", "c", "d", nAnswer, "note", nAnswered, nCorrect));
    }

    // order: one-based numbers; the count of right answers goes where the running test keeps it.
    void Finish(std::vector<int> order, std::vector<int> choices, std::vector<bool> correct,
                int nRight) {
        m_data.m_testOrder = std::move(order);
        m_data.m_testChoice = std::move(choices);
        m_data.m_testCorrect = std::move(correct);
        // The position indexes the array directly, so it must lie within 0 to 99 here.
        m_data.m_rateHistory[m_data.m_nRateCount] = nRight;
    }

    static std::string Header() {
        return CodePage::FromUtf8("\t解 答 \t 正 解 \t 結 果\r\n").str();
    }
    // The caller gives the closing line whole, with its single line feed, unlike the rows, which
    // end in CR LF.
    static std::string Summary(const char* utf8) { return CodePage::FromUtf8(utf8).str(); }

    CMerixData m_data;
};

// Choice indexes print as letters, so 2 becomes C. The result column shows 0 for a right answer
// and X for a wrong one.
TEST_F(ResultText, OneQuestionRight) {
    AddQuestion(2, 1, 1);
    Finish({1}, {2}, {true}, 1);
    EXPECT_EQ(BuildResultText(m_data).str(),
              Header() + "1:\t   C \t    C \t    0\t1/1\r\n" + Summary("正解数：1 （100 ％)\n"));
    EXPECT_EQ(TestPercentage(m_data), 100);
}

TEST_F(ResultText, OneQuestionWrong) {
    AddQuestion(2, 1, 0);
    Finish({1}, {0}, {false}, 0);
    EXPECT_EQ(BuildResultText(m_data).str(),
              Header() + "1:\t   A \t    C \t    X\t0/1\r\n" + Summary("正解数：0 （0 ％)\n"));
    EXPECT_EQ(TestPercentage(m_data), 0);
}

// Rows follow the draw and number positions in the test; counts are the lifetime totals.
TEST_F(ResultText, RowsInDrawOrderWithLifetimeCounts) {
    AddQuestion(0, 1, 0);
    AddQuestion(1, 5, 5);
    AddQuestion(3, 4, 2);  // answered three times before, once right, and right now: 2/4
    // The first row is question 3 with choice 3, so it shows D twice and 2/4. Two right of three
    // give 200 / 3, cut to 66.
    Finish({3, 1, 2}, {3, 2, 1}, {true, false, true}, 2);
    EXPECT_EQ(BuildResultText(m_data).str(), Header() +
                                                 "1:\t   D \t    D \t    0\t2/4\r\n"
                                                 "2:\t   C \t    A \t    X\t0/1\r\n"
                                                 "3:\t   B \t    B \t    0\t5/5\r\n" +
                                                 Summary("正解数：2 （66 ％)\n"));
}

TEST_F(ResultText, HeaderIsTheProgramsTwentyFourBytes) {
    // Spelled as bytes so that the check does not rest on the conversion: six characters of two
    // bytes each, plus three tabs, seven spaces, CR and LF, make 24.
    EXPECT_EQ(Header(), "\t\x89\xf0 \x93\x9a \t \x90\xb3 \x89\xf0 \t \x8c\x8b \x89\xca\r\n");
    EXPECT_EQ(Header().size(), 24U);
    AddQuestion(0, 1, 1);
    Finish({1}, {0}, {true}, 1);
    EXPECT_EQ(BuildResultText(m_data).str().substr(0, 24), Header());
}

TEST_F(ResultText, RowsEndInCrLfAndTheLastLineInLfAlone) {
    AddQuestion(0, 1, 1);
    AddQuestion(1, 1, 0);
    Finish({1, 2}, {0, 0}, {true, false}, 1);
    const std::string text = BuildResultText(m_data).str();
    ASSERT_GE(text.size(), 2U);
    EXPECT_EQ(text.back(), '\n');
    EXPECT_NE(text[text.size() - 2], '\r');
    size_t lines = 0;
    // Visits all line feeds; a search that starts at the end of the text finds nothing and ends
    // the loop.
    for (size_t pos = text.find('\n'); pos != std::string::npos; pos = text.find('\n', pos + 1)) {
        ++lines;
        // Leaves out the final line feed, which has no CR before it.
        if (pos + 1 < text.size()) {
            EXPECT_EQ(text[pos - 1], '\r') << "line " << lines;
        }
    }
    EXPECT_EQ(lines, 4U);  // header, two rows, summary
}

// A question file may give any correct choice; nothing outside A-D is ever read or printed.
TEST_F(ResultText, IndexesOutsideTheFourLettersPrintAQuestionMark) {
    AddQuestion(7, 1, 0);
    AddQuestion(-1, 1, 0);
    AddQuestion(2, 1, 0);
    // The choices take both sides of the range: -1 lies just below A and 4 just past D. The stored
    // answers 7 and -1 do the same for the second column.
    Finish({1, 2, 3}, {0, -1, 4}, {false, false, false}, 0);
    EXPECT_EQ(BuildResultText(m_data).str(), Header() +
                                                 "1:\t   A \t    ? \t    X\t0/1\r\n"
                                                 "2:\t   ? \t    ? \t    X\t0/1\r\n"
                                                 "3:\t   ? \t    C \t    X\t0/1\r\n" +
                                                 Summary("正解数：0 （0 ％)\n"));
}

// Never so after a finished test, but a broken state must not read outside the lists or the bank.
TEST_F(ResultText, BrokenTestListsReadNothingOutside) {
    AddQuestion(1, 1, 1);
    // Three questions drawn, but one choice and two flags, over a bank of one. Row 2 names a
    // question the bank lacks and still has its flag, so it shows X; row 3 has no flag either and
    // shows a question mark. The percentage still divides by the whole draw, 100 / 3 = 33.
    Finish({1, 2, 0}, {1}, {true, false}, 1);
    EXPECT_EQ(BuildResultText(m_data).str(), Header() +
                                                 "1:\t   B \t    B \t    0\t1/1\r\n"
                                                 "2:\t   ? \t    ? \t    X\t0/0\r\n"
                                                 "3:\t   ? \t    ? \t    ?\t0/0\r\n" +
                                                 Summary("正解数：1 （33 ％)\n"));
}

// An integer division by an empty draw would be undefined, so zero must be answered without it.
TEST_F(ResultText, NothingDrawnGivesZeroPercentWithoutDividing) {
    Finish({}, {}, {}, 0);
    EXPECT_EQ(TestPercentage(m_data), 0);
    EXPECT_EQ(BuildResultText(m_data).str(), Header() + Summary("正解数：0 （0 ％)\n"));
}

struct PercentCase {
    int nRight;
    int nDrawn;
    int nPercent;
};

class Percentage : public ::testing::TestWithParam<PercentCase> {};

// Truncated, never rounded; 100 × count is taken in 64 bits.
TEST_P(Percentage, IsTheIntegerPart) {
    const PercentCase& c = GetParam();
    CMerixData data;
    // The bank is empty and the numbers name no question: only the length of the draw matters
    // here.
    data.m_testOrder.assign(static_cast<size_t>(c.nDrawn), 1);
    data.m_nRateCount = 17;
    data.m_rateHistory[17] = c.nRight;
    EXPECT_EQ(TestPercentage(data), c.nPercent);
}

// 29 of 50 is exactly 58, but 29.0 / 50 * 100 in doubles falls just below and would be cut to 57.
// In the last case the product is 10000000000, too large for 32 bits, while the quotient still
// fits.
INSTANTIATE_TEST_SUITE_P(Table, Percentage,
                         ::testing::Values(PercentCase{2, 3, 66}, PercentCase{1, 3, 33},
                                           PercentCase{29, 50, 58}, PercentCase{0, 7, 0},
                                           PercentCase{10, 10, 100}, PercentCase{1, 10, 10},
                                           PercentCase{100000000, 10, 1000000000}));

TEST(ScoreHistoryStep, StoresThePercentageAndWrapsFrom99To0) {
    CMerixData data;
    data.m_rateHistory[0] = 55;  // the oldest test, overwritten after the wrap
    data.m_nRateCount = 99;
    data.m_testOrder = {1, 2, 3};
    data.m_rateHistory[99] = 2;
    // The percentage is worked out before the call stores it: 2 of 3 gives 66, which replaces the
    // 2 in entry 99.
    RecordTestResult(data, TestPercentage(data));
    EXPECT_EQ(data.m_rateHistory[99], 66);
    EXPECT_EQ(data.m_nRateCount, 0);

    data.m_rateHistory[0] = 3;  // the next test's running count, set by its start
    RecordTestResult(data, TestPercentage(data));
    EXPECT_EQ(data.m_rateHistory[0], 100);
    EXPECT_EQ(data.m_nRateCount, 1);
    // The second test must leave the first one's result alone.
    EXPECT_EQ(data.m_rateHistory[99], 66);
}

TEST(ScoreHistoryStep, PositionOutsideTheRingIsTakenModulo100) {
    struct {
        int nRateCount;
        int nSlot;
    } const cases[] = {{250, 50}, {-1, 99}, {100, 0}};
    // 250 uses entry 50 and moves on to 51; -1 uses entry 99 and moves on to 0. After one recorded
    // result the position is back inside the ring.
    for (const auto& c : cases) {
        CMerixData data;
        data.m_nRateCount = c.nRateCount;
        data.m_testOrder = {1, 2};
        data.m_rateHistory[c.nSlot] = 1;
        EXPECT_EQ(TestPercentage(data), 50) << c.nRateCount;
        RecordTestResult(data, 50);
        EXPECT_EQ(data.m_rateHistory[c.nSlot], 50) << c.nRateCount;
        EXPECT_EQ(data.m_nRateCount, (c.nSlot + 1) % 100) << c.nRateCount;
    }
}

}  // namespace
