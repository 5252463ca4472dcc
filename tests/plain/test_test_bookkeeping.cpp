/*
 * Walks a test over a question bank through its steps: drawing the questions, beginning, recording
 * answers and finishing. The steps share one CMerixData. The draw fills m_testOrder with one-based
 * question numbers, the start empties the answer lists and zeroes one entry of m_rateHistory, and
 * an answer then adds to those lists, to the question's own counts and, when right, to that entry.
 * The end turns the entry from a count into a percentage and moves m_nRateCount on, so the steps
 * must run in this order.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "bank/CMerixData.h"
#include "bank/TestBookkeeping.h"
#include "bank/TestDraw.h"
#include "text/CodePage.h"

namespace {

// A bank whose question k (one-based) has the correct choice answers[k - 1], never answered.
class Bookkeeping : public ::testing::Test {
protected:
    void MakeBank(const std::vector<int>& answers) {
        for (int nAnswer : answers)
            m_data.AddQuestion(new CQuestion("Q", "a", "b", "c", "d", nAnswer, "note"));
    }

    // Counts of every question as "answered/right" in bank order.
    std::vector<std::string> Counts() const {
        std::vector<std::string> counts;
        counts.reserve(static_cast<size_t>(m_data.GetQuestionCount()));
        for (int i = 0; i < m_data.GetQuestionCount(); ++i)
            counts.push_back(std::to_string(m_data.GetQuestion(i)->m_nAnswered) + "/" +
                             std::to_string(m_data.GetQuestion(i)->m_nCorrect));
        return counts;
    }

    // googletest builds a new fixture for each test, so counts and history never carry over from
    // one test to the next.
    CMerixData m_data;
};

// --- The draw and the start ------------------------------------------------------------------

TEST_F(Bookkeeping, DrawTestEntersTestModeAndReplacesTheDraw) {
    struct Case {
        int nBank;
        unsigned nTestCount;
        size_t nDrawn;
    };
    // The draw holds the smaller of bank size and test count: 5 and 3 give 3, 5 and 10 give 5.
    // 4000000000 does not fit a 32-bit int and would become -294967296 there, so the count must
    // stay unsigned.
    for (const Case& c : {Case{5, 3, 3}, Case{5, 5, 5}, Case{5, 10, 5}, Case{1, 4000000000u, 1}}) {
        SCOPED_TRACE(std::to_string(c.nBank) + " " + std::to_string(c.nTestCount));
        CMerixData data;
        for (int i = 0; i < c.nBank; ++i)
            data.AddQuestion(new CQuestion("Q", "", "", "", "", 0, ""));
        // Neither number names a question in banks of at most five, so anything left of the old
        // draw would show.
        data.m_testOrder = {99, 98};
        DrawTest(data, c.nTestCount, 7, false);
        EXPECT_EQ(data.m_nMode, MODE_TEST);
        EXPECT_EQ(data.m_testOrder.size(), c.nDrawn);
        EXPECT_EQ(data.m_testOrder, DrawTestOrder(static_cast<unsigned>(c.nBank), c.nTestCount, 7));
    }
}

// Weak first draws from the counts the bank holds now, as the file may have them.
TEST_F(Bookkeeping, WeakFirstDrawTakesTheBanksCounts) {
    CMerixData data;
    // Pairs of answered and right. The scores expected below follow (answered - right + 1) /
    // (answered + 2): 5 of 5 gives 1/7 and 0 of 2 gives 3/4. A negative count of answers scores as
    // a new question, so the fourth pair ties with the third at 1/2.
    const int counts[][2] = {{5, 5}, {2, 0}, {0, 0}, {-3, 9}, {6, 0}};
    for (const auto& count : counts)
        data.AddQuestion(new CQuestion("Q", "a", "b", "c", "d", 0, "", count[0], count[1]));
    // The seed may change the order within a tie only, so the other places are the same for all
    // three.
    for (unsigned seed : {1U, 2U, 3U}) {
        DrawTest(data, 10, seed, true);
        EXPECT_EQ(data.m_nMode, MODE_TEST);
        const std::vector<int>& order = data.m_testOrder;
        ASSERT_EQ(order.size(), 5U);
        EXPECT_EQ(order[0], 5);  // 7/8
        EXPECT_EQ(order[1], 2);  // 3/4
        // Questions 3 and 4 tie at 1/2 and may come in either order, hence a set.
        EXPECT_EQ(std::set<int>(order.begin() + 2, order.begin() + 4), (std::set<int>{3, 4}));
        EXPECT_EQ(order[4], 1);
    }
    DrawTest(data, 10, 1, false);
    EXPECT_EQ(data.m_testOrder, DrawTestOrder(5, 10, 1)) << "off: the draw of old";
}

TEST_F(Bookkeeping, BeginTestZeroesOnlyItsHistoryEntryAndEmptiesTheAnswers) {
    struct Case {
        int nRateCount;
        int nSlot;  // the entry the test counts in
    };
    // The entry is the position modulo 100, brought into 0 to 99: 100 counts in entry 0 and -1 in
    // entry 99, where the % operator of C++ alone would give -1.
    for (const Case& c : {Case{0, 0}, Case{42, 42}, Case{99, 99}, Case{100, 0}, Case{-1, 99}}) {
        SCOPED_TRACE(c.nRateCount);
        CMerixData data;
        // A value that no step writes here, so that a change to a neighbouring entry shows.
        for (int& entry : data.m_rateHistory) entry = 55;
        data.m_nRateCount = c.nRateCount;
        data.m_testOrder = {2, 1};
        data.m_testChoice = {3, 0};
        data.m_testCorrect = {false, true};
        BeginTest(data);
        for (int i = 0; i < kRateHistorySize; ++i)
            EXPECT_EQ(data.m_rateHistory[i], i == c.nSlot ? 0 : 55) << i;
        // The start leaves even a position outside the ring as it is; finishing a test is what
        // moves it.
        EXPECT_EQ(data.m_nRateCount, c.nRateCount);
        EXPECT_TRUE(data.m_testChoice.empty());
        EXPECT_TRUE(data.m_testCorrect.empty());
        // The draw must outlive the start, because answers are looked up through it.
        EXPECT_EQ(data.m_testOrder, (std::vector<int>{2, 1}));
    }
}

TEST(TestSeconds, LimitZeroBecomesTheDefaultAndTheCountdownStopsAtZero) {
    const struct {
        unsigned nSeconds;
        unsigned nLimit;
        unsigned nAfterOneStep;
    } cases[] = {
        {0, 30, 0}, {1, 1, 0}, {2, 2, 1}, {30, 30, 29}, {4294967295u, 4294967295u, 4294967294u}};
    for (const auto& c : cases) {
        EXPECT_EQ(TestTimeLimit(c.nSeconds), c.nLimit) << c.nSeconds;
        // CountDown gets the raw seconds, not the limit, so the first case steps down from 0. A
        // plain unsigned subtraction would wrap to 4294967295 there.
        EXPECT_EQ(CountDown(c.nSeconds), c.nAfterOneStep) << c.nSeconds;
    }
}

// --- Answers ---------------------------------------------------------------------------------

struct AnswerCase {
    // Becomes part of the test's name, so it must be unique and hold only letters and digits.
    const char* name;
    // Zero-based place in the draw, not a question number.
    unsigned nTestPos;
    int nChoice;
    TestAnswer::Step step;
    bool right;
    std::vector<std::string> counts;  // of questions 1 to 4 afterwards
};

// googletest finds this by argument-dependent lookup and prints the name in failures instead of
// the struct's raw bytes.
void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

// The fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class TestAnswerRecord : public Bookkeeping, public ::testing::WithParamInterface<AnswerCase> {};

// Questions 1 to 4 answer (A), (B), (C) and 7, which no choice matches; the draw asks 3, 1, 4.
TEST_P(TestAnswerRecord, RecordsChoiceCountsFlagAndHistory) {
    const AnswerCase& c = GetParam();
    MakeBank({0, 1, 2, 7});
    // Position 0 asks question 3, position 1 question 1 and position 2 question 4; position 3 lies
    // past the end.
    m_data.m_testOrder = {3, 1, 4};
    // The state of a test with one right answer behind it, so the new answer must add to the lists
    // and the count rather than replace them.
    m_data.m_nRateCount = 5;
    m_data.m_rateHistory[5] = 1;
    m_data.m_testChoice = {2};
    m_data.m_testCorrect = {true};

    const TestAnswer answer = RecordTestAnswer(m_data, c.nTestPos, c.nChoice);

    EXPECT_EQ(answer.step, c.step);
    EXPECT_EQ(answer.right, c.right);
    EXPECT_EQ(Counts(), c.counts);
    EXPECT_EQ(m_data.m_rateHistory[5], c.right ? 2 : 1);
    // A stale answer must leave both lists as they were; otherwise they would no longer match the
    // draw row by row.
    if (c.step == TestAnswer::Stale) {
        EXPECT_EQ(m_data.m_testChoice, std::vector<int>{2});
        EXPECT_EQ(m_data.m_testCorrect, std::vector<bool>{true});
    } else {
        EXPECT_EQ(m_data.m_testChoice, (std::vector<int>{2, c.nChoice}));
        EXPECT_EQ(m_data.m_testCorrect, (std::vector<bool>{true, c.right}));
    }
}

// In the first case position 1 asks question 1, whose correct choice is 0, so choice 0 is right
// and one question is still to come. Choice -1 at the same place is wrong yet counts as answered,
// giving 1/0.
INSTANTIATE_TEST_SUITE_P(
    Cases, TestAnswerRecord,
    ::testing::Values(
        AnswerCase{"RightGoesOn", 1, 0, TestAnswer::Next, true, {"1/1", "0/0", "0/0", "0/0"}},
        AnswerCase{"WrongGoesOn", 0, 1, TestAnswer::Next, false, {"0/0", "0/0", "1/0", "0/0"}},
        AnswerCase{
            "NoChoiceMatchesSeven", 2, 3, TestAnswer::Last, false, {"0/0", "0/0", "0/0", "1/0"}},
        AnswerCase{"OutOfRangeChoiceIsWrong",
                   1,
                   -1,
                   TestAnswer::Next,
                   false,
                   {"1/0", "0/0", "0/0", "0/0"}},
        AnswerCase{
            "PositionBeyondTheDraw", 3, 0, TestAnswer::Stale, false, {"0/0", "0/0", "0/0", "0/0"}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The bank replaced under a running test: numbers that name no question record nothing.
TEST_F(Bookkeeping, DrawnNumbersOutsideTheBankRecordNothing) {
    MakeBank({0, 1});
    for (int number : {0, 3, -1}) {
        SCOPED_TRACE(number);
        // Position 0 exists and the number after it is good, so only the number itself can make
        // the answer stale.
        m_data.m_testOrder = {number, 1};
        const TestAnswer answer = RecordTestAnswer(m_data, 0, 0);
        EXPECT_EQ(answer.step, TestAnswer::Stale);
        EXPECT_TRUE(m_data.m_testChoice.empty());
        EXPECT_TRUE(m_data.m_testCorrect.empty());
        EXPECT_EQ(Counts(), (std::vector<std::string>{"0/0", "0/0"}));
        EXPECT_EQ(m_data.m_rateHistory[0], 0);
    }
}

// --- A whole test ----------------------------------------------------------------------------

TEST_F(Bookkeeping, WholeTestEndsWithItsPercentageInTheHistoryAndThePositionMovedOn) {
    struct Case {
        int nRateCount;
        std::vector<bool> right;  // per drawn question
        int nPercent;
        int nNextRateCount;
    };
    const Case cases[] = {
        {7, {true, false, true}, 66, 8},
        {99, {true}, 100, 0},
        {0, {false, false}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nRateCount);
        CMerixData data;
        // All questions have correct choice 1, so the order of the draw has no effect on which
        // answers are right.
        for (size_t i = 0; i < c.right.size(); ++i)
            data.AddQuestion(new CQuestion("Q", "a", "b", "c", "d", 1, "note"));
        data.m_nRateCount = c.nRateCount;
        // If BeginTest did not zero the entry, the first case would count on from 13 and end at 15
        // instead of 2.
        data.m_rateHistory[c.nRateCount] = 13;  // a test abandoned there before
        DrawTest(data, static_cast<unsigned>(c.right.size()), 1, false);
        BeginTest(data);
        for (unsigned pos = 0; pos < c.right.size(); ++pos) {
            const TestAnswer answer = RecordTestAnswer(data, pos, c.right[pos] ? 1 : 0);
            EXPECT_EQ(answer.right, c.right[pos]);
            // With three questions, positions 0 and 1 give Next and position 2 gives Last.
            EXPECT_EQ(answer.step, pos + 1 < c.right.size() ? TestAnswer::Next : TestAnswer::Last);
        }
        int nRight = 0;
        for (bool right : c.right) nRight += right ? 1 : 0;
        EXPECT_EQ(data.m_rateHistory[c.nRateCount], nRight);

        const std::string text = FinishTest(data).str();
        // The text still shows the count, which the history entry no longer holds.
        const std::string summary = CodePage::FromUtf8("正解数：").str() + std::to_string(nRight) +
                                    CodePage::FromUtf8(" （").str() + std::to_string(c.nPercent) +
                                    CodePage::FromUtf8(" ％)\n").str();
        // Stops the test before the unsigned subtraction below could wrap around.
        ASSERT_GE(text.size(), summary.size());
        EXPECT_EQ(text.substr(text.size() - summary.size()), summary);
        EXPECT_EQ(data.m_rateHistory[c.nRateCount], c.nPercent);
        EXPECT_EQ(data.m_nRateCount, c.nNextRateCount);
        // The answers stay in the bank's state after the end.
        EXPECT_EQ(data.m_testChoice.size(), c.right.size());
        EXPECT_EQ(data.m_testCorrect, c.right);
    }
}

}  // namespace
