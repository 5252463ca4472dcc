/*
 * Checks a list of answered questions: which of them get a row, how the rows are ordered, and how
 * a question's text is cut down to one line. The list tests fill a CMerixData, build a MissedList
 * from it and compare the rows, mostly by one-based question number. The bank is handed in again
 * at every Build, SortBy and Update, so a test changes the bank first and then tells the list. The
 * update tests use a full Build as the measure of a correct Update. MissedRowText is tested on
 * single questions, without a list.
 */
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>
#include <vector>

#include "bank/CMerixData.h"
#include "bank/MissedList.h"
#include "text/CodePage.h"

namespace {

// The counts go into the question unchecked, so a case may hold negative ones or more right than
// answered.
struct Counts {
    const char* text;
    int nAnswered;
    int nRight;
};

// Replaces whatever the bank held. The bank takes ownership of each new question, so nothing is
// deleted here.
void Fill(CMerixData& data, const std::vector<Counts>& counts) {
    data.ClearQuestions();
    for (const Counts& c : counts)
        data.AddQuestion(new CQuestion(c.text, "a", "b", "c", "d", 0, "", c.nAnswered, c.nRight));
}

// One-based numbers of the rows, top to bottom.
std::vector<int> Numbers(const MissedList& list) {
    // Rows carry zero-based bank positions; adding one gives the numbers that the expected lists
    // are written in.
    std::vector<int> numbers;
    for (const MissedRow& row : list.Rows()) numbers.push_back(row.nIndex + 1);
    return numbers;
}

// A row exists only for an answered count of at least 1, and its right count is brought into 0 to
// answered before the rate is taken. So 2 answered with 9 right shows 2 and 100, and 5 with -4
// shows 0 and 0.
TEST(MissedList, RowsTakeTheFileCountsSafely) {
    struct Case {
        const char* what;
        int nAnswered, nRight;
        bool bListed;
        int nShownRight, nRate;
    };
    // The rate is a whole percentage rounded down: 2 of 3 is 66.67 and shows as 66. With INT_MAX
    // answered, right * 100 would not fit in 32 bits, so those rows guard the width of the
    // calculation.
    const Case cases[] = {
        {"never answered", 0, 0, false, 0, 0},
        {"negative answered", -3, -1, false, 0, 0},
        {"all missed", 4, 0, true, 0, 0},
        {"rate rounded down", 3, 2, true, 2, 66},
        {"all right", 7, 7, true, 7, 100},
        {"more right than answered", 2, 9, true, 2, 100},
        {"negative right", 5, -4, true, 0, 0},
        {"no overflow at the top", INT_MAX, INT_MAX - 1, true, INT_MAX - 1, 99},
        {"one in a great many", INT_MAX, 1, true, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CMerixData data;
        Fill(data, {{"Q", c.nAnswered, c.nRight}});
        MissedList list;
        list.Build(data);
        // An assertion that ends the test, because the code below reads Rows()[0], which does not
        // exist in an empty list.
        ASSERT_EQ(list.Rows().size(), c.bListed ? 1u : 0u);
        if (!c.bListed) continue;
        const MissedRow& row = list.Rows()[0];
        EXPECT_EQ(row.nAnswered, c.nAnswered);
        EXPECT_EQ(row.nRight, c.nShownRight);
        EXPECT_EQ(row.nRate, c.nRate);
    }
}

// GoogleTest makes a new fixture for each test, so sort clicks and bank changes in one test do not
// reach the next.
class MissedOrder : public ::testing::Test {
protected:
    void SetUp() override {
        // Miss scores: 1: 2/4, 2: 4/5, 3: unlisted, 4: 2/4, 5: 1/7, 6: 6/7.
        Fill(data, {{"delta", 2, 1},
                    {"alpha", 3, 0},
                    {"never", 0, 0},
                    {"charlie", 2, 1},
                    {"bravo", 5, 5},
                    {"echo", 5, 0}});
        list.Build(data);
    }
    CMerixData data;
    MissedList list;
};

// Numbers 1 and 4 both score 2/4 and stay in number order. The unanswered number 3 would score 1/2
// as well, but it has no row.
TEST_F(MissedOrder, StartsWithTheMostMissedAndEqualScoresByNumber) {
    EXPECT_TRUE(list.InMissOrder());
    EXPECT_EQ(Numbers(list), (std::vector<int>{6, 2, 1, 4, 5}));
}

// The reversed list is the exact mirror of the ascending one, ties included: by rate 2 and 6 are
// both 0 %, giving 2, 6 upwards and 6, 2 downwards. A reversal that kept ties in number order
// would fail.
TEST_F(MissedOrder, AHeadingSortsByItsColumnAndASecondClickReverses) {
    const struct {
        MissedColumn column;
        std::vector<int> ascending;
    } cases[] = {
        {MissedColumn::Number, {1, 2, 4, 5, 6}},
        // Answered first, then right: 2/1, 2/1, 3/0, 5/0, 5/5.
        {MissedColumn::Count, {1, 4, 2, 6, 5}},
        {MissedColumn::Rate, {2, 6, 1, 4, 5}},
        {MissedColumn::Text, {2, 5, 4, 1, 6}},
    };
    // All cases click on the same list, so each one also shows that a newly chosen column starts
    // ascending, whatever column and direction came before.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.column));
        list.SortBy(c.column, data);
        EXPECT_EQ(Numbers(list), c.ascending);
        list.SortBy(c.column, data);
        EXPECT_EQ(Numbers(list), std::vector<int>(c.ascending.rbegin(), c.ascending.rend()));
        list.SortBy(c.column, data);
        EXPECT_EQ(Numbers(list), c.ascending) << "a third click reverses again";
    }
}

// Two clicks give descending numbers. Question 3 gets an answer and so a row, then question 1
// leaves and the others move down by one, which leaves five listed questions numbered 1 to 5. The
// count is changed before the removal because index 2 would mean another question afterwards.
TEST_F(MissedOrder, ANewBuildKeepsTheChosenOrder) {
    list.SortBy(MissedColumn::Number, data);
    list.SortBy(MissedColumn::Number, data);
    data.GetQuestion(2)->m_nAnswered = 1;
    data.RemoveQuestion(0);
    list.Build(data);
    EXPECT_EQ(Numbers(list), (std::vector<int>{5, 4, 3, 2, 1}));
}

// Rows as text, so that a failure shows them: number, answered, right.
std::vector<std::string> Shown(const MissedList& list) {
    std::vector<std::string> rows;
    for (const MissedRow& row : list.Rows())
        rows.push_back(std::to_string(row.nIndex + 1) + ":" + std::to_string(row.nAnswered) + "/" +
                       std::to_string(row.nRight));
    return rows;
}

// Test answers change one question at a time; the list mended row by row must be the list a
// new build gives, in every order, with rows that come, move and go.
TEST(MissedListUpdate, EachAnswerLeavesTheRowsAsANewBuildWould) {
    // The number of clicks picks the order: none leaves the miss order, one sorts a column
    // ascending, two reverse it.
    const struct {
        const char* what;
        std::vector<MissedColumn> clicks;
    } orders[] = {
        {"miss score", {}},
        {"number", {MissedColumn::Number}},
        {"number reversed", {MissedColumn::Number, MissedColumn::Number}},
        {"count", {MissedColumn::Count}},
        {"rate reversed", {MissedColumn::Rate, MissedColumn::Rate}},
        {"text", {MissedColumn::Text}},
        {"text reversed", {MissedColumn::Text, MissedColumn::Text}},
    };
    for (const auto& order : orders) {
        SCOPED_TRACE(order.what);
        CMerixData data;
        // A fixed seed, so a failing step comes back at the same number in the next run.
        std::mt19937 random(7);
        std::vector<Counts> counts;
        // Five texts over 60 questions, one of them twice, make many equal keys, so the handling
        // of ties is tested along with the order itself.
        const char* texts[] = {"kilo", "alpha", "#echo", "[x]", "alpha"};
        for (int i = 0; i < 60; ++i) {
            const int nAnswered = static_cast<int>(random() % 4);
            counts.push_back({texts[i % 5], nAnswered, static_cast<int>(random() % 3)});
        }
        Fill(data, counts);
        MissedList list;
        list.Build(data);
        for (MissedColumn column : order.clicks) list.SortBy(column, data);
        for (int nStep = 0; nStep < 400; ++nStep) {
            const int nIndex = static_cast<int>(random() % counts.size());
            CQuestion& question = *data.GetQuestion(nIndex);
            // Mostly an answer; now and then counts that take the row off the list.
            if (random() % 8 == 0) {
                // Only the answered count is cleared. The right count stays, so a question that
                // returns to the list may have more right than answered, and Update must limit it
                // just as Build does.
                question.m_nAnswered = 0;
            } else {
                question.CountAnswer(random() % 2 == 0);
            }
            list.Update(nIndex, data);
            // The copy takes the chosen order along, so Build sorts the same way and only the
            // method of getting there differs.
            MissedList rebuilt = list;
            rebuilt.Build(data);
            ASSERT_EQ(Shown(list), Shown(rebuilt)) << "step " << nStep;
            // RowOf must be the inverse of Rows after every move: the question in row n is found
            // at n, and one without a row gives -1.
            for (size_t nRow = 0; nRow < list.Rows().size(); ++nRow)
                ASSERT_EQ(list.RowOf(list.Rows()[nRow].nIndex), static_cast<long>(nRow));
            if (question.m_nAnswered < 1) {
                ASSERT_EQ(list.RowOf(nIndex), -1);
            }
        }
    }
}

// The bank grows after the build, so the list no longer matches it. Update is told only about
// index 0, yet question 3 must appear too. The scores 6/7, 3/4 and 2/3 then give 3, 2, 1.
TEST(MissedListUpdate, RowsOfAnotherBankAreBuiltAnew) {
    CMerixData data;
    Fill(data, {{"one", 1, 0}, {"two", 2, 0}});
    MissedList list;
    list.Build(data);
    data.AddQuestion(new CQuestion("three", "a", "b", "c", "d", 0, "", 5, 0));
    list.Update(0, data);
    EXPECT_EQ(Numbers(list), (std::vector<int>{3, 2, 1}));
    list.Update(7, data);
    EXPECT_EQ(Numbers(list), (std::vector<int>{3, 2, 1})) << "a number past the bank";
    EXPECT_EQ(list.RowOf(7), -1);
}

// Each mark, a "#" before a word or a "[" with its "]", becomes the next label in turn, and the
// closing bracket disappears. CR LF counts as one break and gives one space, not two.
TEST(MissedRowText, OneLineWithTheAnswerPagesLabels) {
    const struct {
        const char* what;
        const char* question;  // UTF-8
        const wchar_t* shown;
    } cases[] = {
        {"plain", "Plain text", L"Plain text"},
        {"marks", "I #go to [the station] by bus.", L"I (A)go to (B)the station by bus."},
        {"line breaks and tabs", "one\r\ntwo\rthree\nfour\tfive", L"one two three four five"},
        {"Japanese with a trail byte like a bracket", "[データ]ー#語", L"(A)データー(B)語"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CQuestion question(CodePage::FromUtf8(c.question), "", "", "", "", 0, "");
        EXPECT_EQ(MissedRowText(question), c.shown);
    }
}

// The ellipsis comes on top of the limit: a cut text has kMissedTextLimit characters and then the
// sign, while a text of exactly the limit stays whole.
TEST(MissedRowText, ALongTextIsCutWithAnEllipsis) {
    const CQuestion question(CString(std::string(kMissedTextLimit + 5, 'x').c_str()), "", "", "",
                             "", 0, "");
    EXPECT_EQ(MissedRowText(question), std::wstring(kMissedTextLimit, L'x') + L"…");
    const CQuestion exact(CString(std::string(kMissedTextLimit, 'x').c_str()), "", "", "", "", 0,
                          "");
    EXPECT_EQ(MissedRowText(exact), std::wstring(kMissedTextLimit, L'x'));
}

std::string Repeat(const std::string& piece, int nTimes) {
    std::string text;
    for (int i = 0; i < nTimes; ++i) text += piece;
    return text;
}

// Only the start of a huge text is read, but the row is the one the whole text gives, whatever
// its characters take: two bytes each, a line break of two, or marks that remove a "]".
TEST(MissedRowText, AHugeTextShowsWhatItsWholeTextWould) {
    // In the last case the four marks give 16 characters, "(A)a(B)b(C)c(D)d", so limit - 16 of the
    // loose brackets still fit. Those close no mark and are shown as they are.
    const struct {
        const char* what;
        std::string question;  // UTF-8
        std::wstring shown;
    } cases[] = {
        {"two-byte characters", Repeat("あ", 100000), std::wstring(kMissedTextLimit, L'あ') + L"…"},
        {"CR LF pairs", Repeat("\r\n", 100000), std::wstring(kMissedTextLimit, L' ') + L"…"},
        {"marks that remove their brackets", "[a][b][c][d]" + Repeat("]", 100000),
         L"(A)a(B)b(C)c(D)d" + std::wstring(kMissedTextLimit - 16, L']') + L"…"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CQuestion question(CodePage::FromUtf8(c.question.c_str()), "", "", "", "", 0, "");
        EXPECT_EQ(MissedRowText(question), c.shown);
    }
}

}  // namespace
