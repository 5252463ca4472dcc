// A timed test on the real main window: the Test command, the draw, the countdown with its
// time-outs, answers right and wrong, abandoning, and the end with its result and files.

#include <unistd.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
// After the native label, which it builds on.
#include <wx/generic/stattextg.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "../plain/TestFiles.h"
#include "WindowTest.h"
#include "bank/TestDraw.h"
#include "files/QuestionFile.h"
#include "files/ScoreLog.h"
#include "platform/CMenu.h"
#include "platform/MessageBox.h"
#include "res/Resources.h"

namespace {

using merix_test::ReadBytes;
using merix_test::WriteBytes;

// Question k has the text "Qk" and the correct choice (k - 1) % 4.
int RightChoiceOf(int k) { return (k - 1) % 4; }

// One CSV line in the form of a question file: text, four choices, index of the correct choice,
// note, times answered, times right. Record(2, 3, 1) gives "Q2","Q2a","Q2b","Q2c","Q2d",1,"Q2
// note",3,1 and a CRLF.
std::string Record(int k, int nAnswered, int nCorrect) {
    const std::string q = "Q" + std::to_string(k);
    return "\"" + q + "\",\"" + q + "a\",\"" + q + "b\",\"" + q + "c\",\"" + q + "d\"," +
           std::to_string(RightChoiceOf(k)) + ",\"" + q + " note\"," + std::to_string(nAnswered) +
           "," + std::to_string(nCorrect) + "\r\n";
}

// Splits at each CRLF and drops whatever follows the last one, so a log of 101 terminated lines
// gives exactly 101 strings and no empty one at the end. Text without a CRLF gives an empty
// vector.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// Drives the global theDlg and theApp by the same commands and handlers as a user's actions. The
// helpers that ask about the current question read m_testOrder and the page's position in it, so
// they follow the test as it moves on.
class TimedTest : public WindowTest {
protected:
    void TearDown() override {
        WindowTest::TearDown();
        // theDlg outlives the single test, and so would the file name set by LoadFile.
        // TestEndWithoutFile needs an empty name at its start.
        theDlg.SetCurrentFile(CString());
    }

    static CAnswerPage& Page() { return theDlg.AnswerPage(); }

    // n questions in memory only, no current file.
    static void AddQuestions(int n) {
        for (int k = 1; k <= n; ++k) {
            CString text;
            text.Format("Q%d", k);
            // The bank is handed a raw pointer and nothing here deletes it. Both counts of such a
            // question start at 0, which the tests using this helper rely on.
            theApp.AddQuestion(new CQuestion(text, text + "a", text + "b", text + "c", text + "d",
                                             RightChoiceOf(k), text + " note"));
        }
        // The page is moved to the first question by hand, because adding to the bank here goes
        // past the load command.
        Page().ShowQuestion(0);
    }

    // A question file of n questions, each answered 3 times and once right before, loaded as
    // the current file from a fresh folder.
    static std::filesystem::path LoadFile(int n) {
        std::filesystem::path path = TempDir() / "bank.csv";
        std::string bytes;
        for (int k = 1; k <= n; ++k) bytes += Record(k, 3, 1);
        WriteBytes(path.string(), bytes);
        theDlg.SetCurrentFile(path.c_str());
        // EXPECT and not ASSERT, since the fatal form can stand only in a function that returns
        // void and this one returns the path.
        EXPECT_EQ(theDlg.LoadQuestionFile(theDlg.CurrentFile()), 0);
        return path;
    }

    static void StartTest() { theDlg.OnCommand(ID_MODE_TEST); }
    // The timer's message as the layer delivers it; the handler is public in every window.
    static void Tick() { static_cast<CWnd&>(theDlg).OnTimer(1); }

    // m_testOrder holds question numbers from 1, the bank counts from 0: with the order {2, 4, 3}
    // and position 1 the index is 3. An Answer may move the position, so a test that needs the
    // asked question afterwards must take the index before. With an empty order at() throws.
    static int TestIndex() { return theApp.m_testOrder.at(Page().m_nTestPos) - 1; }
    // Taken from the bank and not from RightChoiceOf, so it holds for whichever question the
    // random draw put at the current position.
    static int RightChoice() { return theApp.GetQuestion(TestIndex())->m_nAnswer; }
    // The next choice, wrapping around: for a right choice of 3 it is 0. It stays within 0 to 3
    // and never equals the right one.
    static int WrongChoice() { return (RightChoice() + 1) % 4; }

    static void SelectRadio(int i) {
        // Counts on the four radio buttons having consecutive ids from IDC_RADIO_A. Setting the
        // value from code sends no event, so nothing is answered until IDC_ANSWER or a time-out.
        dynamic_cast<wxRadioButton*>(Page().GetControl(IDC_RADIO_A + i))->SetValue(true);
    }
    static void Answer(int choice) {
        SelectRadio(choice);
        Page().OnCommand(IDC_ANSWER);
    }

    static wxString Shown(int nID) { return ShownText(Page(), nID); }

    // The id of the one checked mode item, 0 if none is checked and -1 if more than one is. Once
    // at -1 the value stays there, as it is no longer 0, so a menu with two or three marks can't
    // pass for a valid mode.
    static int CheckedModeItem() {
        int nChecked = 0;
        for (int nItem : {ID_MODE_ANSWER, ID_MODE_EDIT, ID_MODE_TEST})
            if (theDlg.GetMenu()->GetMenuState(nItem, MF_BYCOMMAND) == MF_CHECKED)
                nChecked = nChecked == 0 ? nItem : -1;
        return nChecked;
    }

    // Counts by text, so that other messages recorded in the same test don't add to it.
    static size_t WrongAnswerMessages() {
        return static_cast<size_t>(
            std::count_if(TestHooks::MessageBoxes().begin(), TestHooks::MessageBoxes().end(),
                          [](const auto& record) { return record.text == Sjis("不正解"); }));
    }

    // Pumps the real event loop until the condition holds or about four seconds have passed.
    static bool WaitFor(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(4);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            PumpWindowEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // Asked once more after the loop, so a condition that came true during the last pump
        // counts even when the deadline has passed.
        return done();
    }
};

}  // namespace

// --- A whole test ------------------------------------------------------------------------------

TEST_F(TimedTest, WholeTestCountsAnswersAndEndsWithResultLogAndSavedFile) {
    // LoadFile gives each question the counts 3 and 1; the vectors answered and correct below
    // start from the same numbers.
    const std::filesystem::path path = LoadFile(5);
    theApp.m_nRateCount = 7;
    // A leftover value in the entry this test will use. The result must replace it, not add to it.
    theApp.m_rateHistory[7] = 55;
    StartTest();
    ASSERT_EQ(theApp.m_testOrder.size(), 5U);

    // Three right of five, hence the 60 per cent expected in the history, the result text and the
    // log.
    const std::vector<bool> right = {true, false, true, false, true};
    std::vector<int> given;
    std::vector<int> answered(5, 3);
    std::vector<int> correct(5, 1);
    for (size_t i = 0; i < right.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(theApp.m_nMode, MODE_TEST);
        EXPECT_EQ(Page().m_nIndex, static_cast<unsigned>(TestIndex()));
        // Kept before the answer, because Answer moves the test on and TestIndex would then name
        // the next question. The draw is random, so the expected counts are kept by bank index and
        // not by position in the test.
        const int question = TestIndex();
        const int choice = right[i] ? RightChoice() : WrongChoice();
        given.push_back(choice);
        ++answered[static_cast<size_t>(question)];
        if (right[i]) ++correct[static_cast<size_t>(question)];
        Answer(choice);
        // The number of wrong answers among the first i + 1: after i = 3 that is 2. A right answer
        // must add no message.
        EXPECT_EQ(WrongAnswerMessages(),
                  static_cast<size_t>(std::count(right.begin(), right.begin() + i + 1, false)));
        // The last answer ends the test instead of going to a next question, so the question
        // counter and the restarted countdown are checked only before it.
        if (i + 1 < right.size()) {
            EXPECT_EQ(Page().m_nTestNo, i + 1);
            EXPECT_EQ(Shown(IDC_TEST_NO), std::to_string(i + 1));
            EXPECT_EQ(Page().m_nTimeLeft, 30U);
            // A wrong answer stopped the countdown; the next question started it again.
            EXPECT_EQ(theDlg.CountdownTimer(), 1U);
        }
    }

    EXPECT_EQ(theApp.m_nMode, MODE_ANSWER);
    EXPECT_EQ(CheckedModeItem(), ID_MODE_ANSWER);
    EXPECT_EQ(theDlg.CountdownTimer(), 0U);
    // The end leaves the page on the question asked last.
    EXPECT_EQ(Page().m_nIndex, static_cast<unsigned>(theApp.m_testOrder.back() - 1));
    EXPECT_EQ(theApp.m_testChoice, given);
    EXPECT_EQ(theApp.m_testCorrect, right);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(theApp.GetQuestion(i)->m_nAnswered, answered[static_cast<size_t>(i)]) << i;
        EXPECT_EQ(theApp.GetQuestion(i)->m_nCorrect, correct[static_cast<size_t>(i)]) << i;
    }
    // 3 of 5 as a percentage. The entry before it stays as it was, and the count moves on to the
    // entry the next test will use.
    EXPECT_EQ(theApp.m_rateHistory[7], 60);
    EXPECT_EQ(theApp.m_rateHistory[6], 0);
    EXPECT_EQ(theApp.m_nRateCount, 8);

    // Lets the events left by the end of the test run before the result window is checked.
    PumpWindowEvents();
    EXPECT_TRUE(IsShown(Page().m_resultDlg));
    EXPECT_NE(
        Page().m_resultDlg.m_strResult.str().find(CodePage::FromUtf8("正解数：3 （60 ％)\n").str()),
        std::string::npos);

    // Beside the question file, which is saved in place with the new counts.
    const std::vector<std::string> log =
        Lines(ReadBytes((path.parent_path() / "bank.log").string()));
    ASSERT_EQ(log.size(), 101U);
    EXPECT_EQ(log[0], "8");
    EXPECT_EQ(log[1 + 7], "60");
    // The file is read back and parsed, so the counts are checked as written to disk and not just
    // as held in memory.
    const auto saved = ParseQuestionFile(ReadBytes(path.string()));
    ASSERT_EQ(saved.size(), 5U);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(saved[i]->m_nAnswered, answered[i]) << i;
        EXPECT_EQ(saved[i]->m_nCorrect, correct[i]) << i;
    }
    // With a current file set the end saves without asking for a name. The two messages are those
    // of the two wrong answers, so the end itself adds none.
    EXPECT_TRUE(TestHooks::FileDialogs().empty());
    EXPECT_EQ(TestHooks::MessageBoxes().size(), 2U) << Messages();
    for (const auto& record : TestHooks::MessageBoxes()) EXPECT_EQ(record.nType, UINT{MB_OK});
}

// A test of one question goes straight to its end; with the history at its last entry it
// wraps, and the next test overwrites the oldest entry.
TEST_F(TimedTest, OneQuestionTestEndsAtOnceAndTheHistoryWrapsAfterEntry99) {
    const std::filesystem::path path = LoadFile(3);
    theDlg.OptionsInForce().testCount = 1;
    // The last of the 100 entries. After this test the index must go back to 0 and not on to 100.
    theApp.m_nRateCount = 99;
    // Stands for an old result that the second test has to overwrite.
    theApp.m_rateHistory[0] = 42;
    // A marker value. The counter changes when a next question is shown, which a test of one
    // question never does, so 7 must still be there at the end.
    Page().m_nTestNo = 7;

    StartTest();
    ASSERT_EQ(theApp.m_testOrder.size(), 1U);
    Answer(RightChoice());
    EXPECT_EQ(theApp.m_nMode, MODE_ANSWER);
    EXPECT_EQ(Page().m_nTestNo, 7U);
    EXPECT_EQ(theApp.m_rateHistory[99], 100);
    EXPECT_EQ(theApp.m_nRateCount, 0);
    std::vector<std::string> log = Lines(ReadBytes((path.parent_path() / "bank.log").string()));
    ASSERT_EQ(log.size(), 101U);
    EXPECT_EQ(log[0], "0");
    // Entry 99 is on the last line, 1 + 99.
    EXPECT_EQ(log[100], "100");

    StartTest();
    // The start already clears the entry, so the 42 is gone before anything is answered. The 0
    // checked after the wrong answer is the result, 0 of 1.
    EXPECT_EQ(theApp.m_rateHistory[0], 0);
    Answer(WrongChoice());
    EXPECT_EQ(theApp.m_rateHistory[0], 0);
    EXPECT_EQ(theApp.m_rateHistory[99], 100);
    EXPECT_EQ(theApp.m_nRateCount, 1);
    log = Lines(ReadBytes((path.parent_path() / "bank.log").string()));
    ASSERT_EQ(log.size(), 101U);
    EXPECT_EQ(log[0], "1");
    EXPECT_EQ(log[1], "0");
    EXPECT_EQ(WrongAnswerMessages(), 1U);
}

// --- The draw ------------------------------------------------------------------------------------

struct DrawCase {
    // The expected size of the draw is the smaller of the bank size and the requested count: 5
    // questions and a count of 9 give 5, 7 and 3 give 3.
    int nBank;
    unsigned nTestCount;
    size_t nDrawn;
};

// GoogleTest finds this by the argument's type and uses it to name the case in its output, in
// place of the raw bytes of the struct.
void PrintTo(const DrawCase& c, std::ostream* os) {
    *os << c.nBank << " questions, size " << c.nTestCount;
}

class TestDraw : public TimedTest, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(TestDraw, DrawsDistinctNumbersSeededByTheTimeAndShowsTheFirst) {
    const DrawCase& c = GetParam();
    AddQuestions(c.nBank);
    theDlg.OptionsInForce().testCount = c.nTestCount;
    // Entry 3 and both answer lists get leftovers of an earlier test, which the start has to
    // clear.
    theApp.m_nRateCount = 3;
    theApp.m_rateHistory[3] = 9;
    theApp.m_testChoice = {1, 2};
    theApp.m_testCorrect = {true};

    // The seed is the time in whole seconds, read somewhere inside StartTest. The time is taken
    // before and after, as a second may turn over in between; with 1000 and 1001 both seeds are
    // tried and one of them has to give the drawn order.
    const auto t0 = static_cast<unsigned>(std::time(nullptr));
    StartTest();
    const auto t1 = static_cast<unsigned>(std::time(nullptr));

    const std::vector<int>& order = theApp.m_testOrder;
    ASSERT_EQ(order.size(), c.nDrawn);
    // A set drops duplicates, so an equal size proves that no question was drawn twice. The bounds
    // after it prove that the numbers run from 1 to the bank size.
    EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), c.nDrawn);
    EXPECT_GE(*std::min_element(order.begin(), order.end()), 1);
    EXPECT_LE(*std::max_element(order.begin(), order.end()), c.nBank);
    bool bSeededByTime = false;
    for (unsigned t = t0; t <= t1; ++t)
        bSeededByTime = bSeededByTime ||
                        order == DrawTestOrder(static_cast<unsigned>(c.nBank), c.nTestCount, t);
    EXPECT_TRUE(bSeededByTime);

    EXPECT_EQ(theApp.m_nMode, MODE_TEST);
    EXPECT_EQ(CheckedModeItem(), ID_MODE_TEST);
    EXPECT_EQ(theDlg.CountdownTimer(), 1U);
    EXPECT_EQ(Page().m_nTestPos, 0U);
    EXPECT_EQ(Page().m_nIndex, static_cast<unsigned>(order[0] - 1));
    EXPECT_EQ(Shown(IDC_NUMBER), std::to_string(order[0]));
    EXPECT_EQ(Shown(IDC_TIME), "30");
    EXPECT_TRUE(theApp.m_testChoice.empty());
    EXPECT_TRUE(theApp.m_testCorrect.empty());
    EXPECT_EQ(theApp.m_rateHistory[3], 0);

    // Every drawn question is asked once, in draw order.
    std::vector<int> asked;
    // The size check ends the loop if the test fails to end: after at most one answer too many it
    // stops, and the comparison with the order then fails instead of the test hanging.
    while (theApp.m_nMode == MODE_TEST && asked.size() <= c.nDrawn) {
        // Back from the bank index to the question number, the form in which the order is held.
        asked.push_back(TestIndex() + 1);
        Answer(RightChoice());
    }
    EXPECT_EQ(asked, order);
    for (int i = 0; i < c.nBank; ++i) {
        // Questions left out of the draw must keep their count of 0; in the case of 7 questions
        // and size 3 there are four of them.
        const bool bDrawn = std::find(order.begin(), order.end(), i + 1) != order.end();
        EXPECT_EQ(theApp.GetQuestion(i)->m_nAnswered, bDrawn ? 1 : 0) << i;
    }
    EXPECT_EQ(theApp.m_rateHistory[3], 100);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, TestDraw,
    ::testing::Values(DrawCase{5, 5, 5}, DrawCase{5, 9, 5},
                      // A negative size from the settings file: the whole bank.
                      DrawCase{6, 0xFFFFFFFFU, 6}, DrawCase{7, 3, 3}, DrawCase{1, 10, 1}),
    [](const auto& testCase) {
        // Test names must be unique and may hold only letters, digits and underscores. The
        // unsigned count keeps a minus sign out: the second field of 0xFFFFFFFF gives
        // Bank6Size4294967295.
        return "Bank" + std::to_string(testCase.param.nBank) + "Size" +
               std::to_string(testCase.param.nTestCount);
    });

// Weak first, turned on in the option dialog: the questions missed most come first, each asked
// and counted as in any test.
TEST_F(TimedTest, WeakFirstAsksTheMostMissedQuestionsFirst) {
    // Answered / right per question: miss scores 1/5, 5/6, 1/2, 3/4, 1/7, 1/3.
    const int counts[][2] = {{3, 3}, {4, 0}, {0, 0}, {2, 0}, {5, 5}, {1, 1}};
    const std::filesystem::path path = TempDir() / "bank.csv";
    std::string bytes;
    // The scores above follow from (answered - right + 1) / (answered + 2): question 2 with 4 and
    // 0 gives 5/6, and question 3, never answered, gives 1/2. It thus ranks between questions
    // often missed and questions known well.
    for (int k = 1; k <= 6; ++k) bytes += Record(k, counts[k - 1][0], counts[k - 1][1]);
    WriteBytes(path.string(), bytes);
    theDlg.SetCurrentFile(path.c_str());
    ASSERT_EQ(theDlg.LoadQuestionFile(theDlg.CurrentFile()), 0);

    theDlg.OnCommand(ID_VIEW_OPTION);
    COptionDlg& options = theDlg.OptionDialog();
    // The values are put into the dialog's controls and come into force through IDOK, so the path
    // from the check box to the draw is tested too.
    dynamic_cast<wxTextCtrl*>(options.GetControl(IDC_TEST_COUNT))->ChangeValue("3");
    dynamic_cast<wxCheckBox*>(options.GetControl(IDC_WEAK_FIRST))->SetValue(true);
    options.OnCommand(IDOK);
    ASSERT_TRUE(theDlg.OptionsInForce().weakFirst);

    StartTest();
    // The three highest scores in falling order: 5/6, 3/4 and 1/2. Unlike the plain draw, this
    // order can be stated in full.
    ASSERT_EQ(theApp.m_testOrder, (std::vector<int>{2, 4, 3}));
    EXPECT_EQ(Shown(IDC_NUMBER), "2");
    EXPECT_EQ(Shown(IDC_TIME), "30");
    Answer(RightChoice());
    EXPECT_EQ(Shown(IDC_NUMBER), "4");
    Answer(WrongChoice());
    EXPECT_EQ(Shown(IDC_NUMBER), "3");
    Answer(RightChoice());
    EXPECT_EQ(theApp.m_nMode, MODE_ANSWER);

    const auto saved = ParseQuestionFile(ReadBytes(path.string()));
    ASSERT_EQ(saved.size(), 6U);
    // Just the three asked questions differ from the counts loaded: 2 and 3 gain a right answer, 4
    // gains a wrong one.
    const int after[][2] = {{3, 3}, {5, 1}, {1, 1}, {3, 0}, {5, 5}, {1, 1}};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(saved[i]->m_nAnswered, after[i][0]) << i;
        EXPECT_EQ(saved[i]->m_nCorrect, after[i][1]) << i;
    }

    // The next test starts from the new counts: 4 has been missed once more.
    theDlg.OptionsInForce().testCount = 2;
    StartTest();
    // By the new counts question 4 scores (3 - 0 + 1) / 5 = 4/5 and question 2 scores (5 - 1 + 1)
    // / 7 = 5/7, so the two change places.
    EXPECT_EQ(theApp.m_testOrder, (std::vector<int>{4, 2}));
}

// --- Refusals ----------------------------------------------------------------------------------

struct RefusalCase {
    const char* name;
    int nBank;
    unsigned nTestCount;
    // Held in UTF-8 as in this source; the test converts it with Sjis before comparing it with the
    // message shown.
    const char* message;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class TestRefused : public TimedTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(TestRefused, OnlyTheMessageIsShown) {
    const RefusalCase& c = GetParam();
    AddQuestions(c.nBank);
    theDlg.OptionsInForce().testCount = c.nTestCount;
    // Edit mode, so that a refusal that fell back to answer mode would be noticed.
    theDlg.OnCommand(ID_MODE_EDIT);
    // Marks a refused start must leave alone: 9 is a number that neither bank in the cases has,
    // and an accepted start would set the history entry to 0.
    theApp.m_testOrder = {9};
    theApp.m_nRateCount = 2;
    theApp.m_rateHistory[2] = 70;

    StartTest();

    ASSERT_EQ(TestHooks::MessageBoxes().size(), 1U) << Messages();
    EXPECT_EQ(TestHooks::MessageBoxes()[0].text, Sjis(c.message));
    EXPECT_EQ(TestHooks::MessageBoxes()[0].nType, UINT{MB_OK});
    EXPECT_EQ(theApp.m_nMode, MODE_EDIT);
    EXPECT_EQ(CheckedModeItem(), ID_MODE_EDIT);
    EXPECT_EQ(theApp.m_testOrder, std::vector<int>{9});
    EXPECT_EQ(theApp.m_rateHistory[2], 70);
    EXPECT_EQ(theDlg.CountdownTimer(), 0U);
}

// Each case breaks one condition and meets the other, so the message shows which check refused the
// start.
INSTANTIATE_TEST_SUITE_P(
    Cases, TestRefused,
    ::testing::Values(RefusalCase{"EmptyBank", 0, 10, "問題を読み込んで下さい。"},
                      RefusalCase{"SizeZero", 4, 0, "問題数を1以上にして下さい。"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(TimedTest, SizeZeroDuringATestLeavesThatTestRunning) {
    AddQuestions(4);
    StartTest();
    Answer(RightChoice());
    // A copy, not a reference: a reference would follow a new draw and the comparison below could
    // not fail.
    const std::vector<int> order = theApp.m_testOrder;
    theDlg.OptionsInForce().testCount = 0;

    StartTest();
    EXPECT_EQ(TestHooks::MessageBoxes().size(), 1U) << Messages();
    EXPECT_EQ(theApp.m_nMode, MODE_TEST);
    EXPECT_EQ(theDlg.CountdownTimer(), 1U);
    EXPECT_EQ(theApp.m_testOrder, order);
    // Still at the second question with one choice recorded. The size is therefore checked before
    // anything of the running test is given up.
    EXPECT_EQ(Page().m_nTestPos, 1U);
    EXPECT_EQ(theApp.m_testChoice.size(), 1U);
}

// --- The countdown -------------------------------------------------------------------------------

TEST_F(TimedTest, TimeLimitZeroBecomesThirtyAndStays) {
    AddQuestions(3);
    theDlg.OptionsInForce().timeLimit = 0;
    StartTest();
    // The start writes the 30 back into the options in force, so later questions and the state
    // after the test use it as well.
    EXPECT_EQ(theDlg.OptionsInForce().timeLimit, 30U);
    EXPECT_EQ(Page().m_nTimeLeft, 30U);
    EXPECT_EQ(Shown(IDC_TIME), "30");
    Answer(RightChoice());
    EXPECT_EQ(Page().m_nTimeLeft, 30U);
    while (theApp.m_nMode == MODE_TEST) Answer(RightChoice());
    EXPECT_EQ(theDlg.OptionsInForce().timeLimit, 30U);
    EXPECT_EQ(Shown(IDC_TIME), "30");
}

TEST_F(TimedTest, TimeOutAnswersWithTheSelectedRadioButtonAndRestartsTheCountdown) {
    // Three different correct choices, so a choice carried over is wrong on the next question.
    AddQuestions(3);
    theDlg.OptionsInForce().timeLimit = 3;
    StartTest();

    const int first = TestIndex();
    SelectRadio(RightChoice());
    // OnTimer is called directly, so the seconds are stepped without waiting. With a limit of 3
    // the first two ticks show 2 and 1, and the third answers.
    Tick();
    EXPECT_EQ(Page().m_nTimeLeft, 2U);
    EXPECT_EQ(Shown(IDC_TIME), "2");
    Tick();
    EXPECT_EQ(Page().m_nTimeLeft, 1U);
    EXPECT_TRUE(theApp.m_testChoice.empty());
    EXPECT_EQ(theDlg.CountdownTimer(), 1U);
    Tick();
    // first is an index from 0, while RightChoiceOf takes a question number from 1.
    EXPECT_EQ(theApp.m_testChoice, std::vector<int>{RightChoiceOf(first + 1)});
    EXPECT_EQ(theApp.m_testCorrect, std::vector<bool>{true});
    EXPECT_EQ(theApp.GetQuestion(first)->m_nCorrect, 1);
    EXPECT_EQ(Page().m_nTestPos, 1U);
    EXPECT_EQ(Page().m_nTimeLeft, 3U);
    EXPECT_EQ(Shown(IDC_TIME), "3");
    EXPECT_EQ(theDlg.CountdownTimer(), 1U);
    EXPECT_TRUE(TestHooks::MessageBoxes().empty()) << Messages();

    // No radio button touched: the one still selected from the first question answers.
    const int second = TestIndex();
    // Three ticks again, as the time-out before put the seconds back to 3.
    for (int i = 0; i < 3; ++i) Tick();
    EXPECT_EQ(theApp.m_testChoice,
              (std::vector<int>{RightChoiceOf(first + 1), RightChoiceOf(first + 1)}));
    // The three questions have the correct choices 0, 1 and 2, so the choice kept from the first
    // can't be right for the second, in whatever order they were drawn.
    EXPECT_EQ(theApp.m_testCorrect, (std::vector<bool>{true, false}));
    EXPECT_EQ(theApp.GetQuestion(second)->m_nAnswered, 1);
    EXPECT_EQ(theApp.GetQuestion(second)->m_nCorrect, 0);
    EXPECT_EQ(WrongAnswerMessages(), 1U);
    EXPECT_EQ(theDlg.CountdownTimer(), 1U);
    EXPECT_EQ(Page().m_nTimeLeft, 3U);

    // The last question's time-out ends the test and leaves the countdown stopped.
    for (int i = 0; i < 3; ++i) Tick();
    EXPECT_EQ(theApp.m_nMode, MODE_ANSWER);
    EXPECT_EQ(theApp.m_testChoice.size(), 3U);
    EXPECT_EQ(theDlg.CountdownTimer(), 0U);
    // The seconds go back to the limit even though no countdown runs any more.
    EXPECT_EQ(Page().m_nTimeLeft, 3U);
}

// A limit set to 0 during a test reaches the next question as it is: the first tick answers,
// and the seconds never wrap below 0.
TEST_F(TimedTest, TimeLimitSetToZeroDuringATestTimesOutAtTheFirstTick) {
    AddQuestions(3);
    StartTest();
    theDlg.OptionsInForce().timeLimit = 0;
    Answer(RightChoice());
    // Only the start of a test turns 0 into 30; moving to the next question takes the limit as it
    // stands.
    EXPECT_EQ(Page().m_nTimeLeft, 0U);
    // The selection carries over from the question before, so it is set anew for the tick to give
    // a right answer.
    SelectRadio(RightChoice());
    Tick();
    EXPECT_EQ(theApp.m_testCorrect, (std::vector<bool>{true, true}));
    // The third question starts at 0 too. Counting an unsigned 0 down would give 4294967295
    // instead.
    EXPECT_EQ(Page().m_nTimeLeft, 0U);
    EXPECT_EQ(Shown(IDC_TIME), "0");
}

// --- Abandoning ----------------------------------------------------------------------------------

class AbandonedTest : public TimedTest, public ::testing::WithParamInterface<int> {};

TEST_P(AbandonedTest, ModeCommandStopsTheCountdownAndNothingIsAnsweredLater) {
    const std::filesystem::path path = LoadFile(3);
    const std::string before = ReadBytes(path.string());
    // The shortest limit, so that a countdown left running would answer within the 1.6 seconds
    // waited below.
    theDlg.OptionsInForce().timeLimit = 1;
    StartTest();
    ASSERT_EQ(theDlg.CountdownTimer(), 1U);

    theDlg.OnCommand(GetParam());
    EXPECT_EQ(theDlg.CountdownTimer(), 0U);
    EXPECT_NE(theApp.m_nMode, MODE_TEST);

    // Well past the one second a running countdown would need to answer.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1600);
    // The timer's events arrive through the event loop. A plain sleep would hide a countdown that
    // was never stopped.
    while (std::chrono::steady_clock::now() < end) {
        PumpWindowEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(theApp.m_testChoice.empty());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(theApp.GetQuestion(i)->m_nAnswered, 3) << i;
    EXPECT_TRUE(TestHooks::MessageBoxes().empty()) << Messages();
    // Abandoning neither saves the bank nor writes a log, whichever mode command did it.
    EXPECT_EQ(ReadBytes(path.string()), before);
    EXPECT_FALSE(std::filesystem::exists(path.parent_path() / "bank.log"));
}

INSTANTIATE_TEST_SUITE_P(Commands, AbandonedTest, ::testing::Values(ID_MODE_EDIT, ID_MODE_ANSWER),
                         [](const auto& testCase) {
                             return std::string(testCase.param == ID_MODE_EDIT ? "Edit" : "Answer");
                         });

TEST_F(TimedTest, NewTestAfterAnAbandonedOneCountsOnlyItsOwnAnswers) {
    const std::filesystem::path path = LoadFile(4);
    const std::string before = ReadBytes(path.string());
    theApp.m_nRateCount = 5;
    StartTest();
    const int firstAsked = TestIndex();
    Answer(RightChoice());
    const int secondAsked = TestIndex();
    Answer(RightChoice());
    // While a test runs the entry holds the number of right answers so far, here 2. It becomes a
    // percentage when the test ends.
    EXPECT_EQ(theApp.m_rateHistory[5], 2);

    theDlg.OnCommand(ID_MODE_ANSWER);
    PumpWindowEvents();
    // The index does not move on, so the next test takes over entry 5 and clears it first.
    EXPECT_EQ(theApp.m_nRateCount, 5);
    EXPECT_EQ(theApp.m_rateHistory[5], 2);
    EXPECT_FALSE(IsShown(Page().m_resultDlg));
    // The two answers count in the bank at once but reach the file only when a later test ends and
    // saves.
    EXPECT_EQ(ReadBytes(path.string()), before);
    // One right answer from the file and one from this test.
    EXPECT_EQ(theApp.GetQuestion(firstAsked)->m_nCorrect, 2);
    EXPECT_EQ(theApp.GetQuestion(secondAsked)->m_nCorrect, 2);

    StartTest();
    EXPECT_EQ(theApp.m_rateHistory[5], 0);
    while (theApp.m_nMode == MODE_TEST) Answer(WrongChoice());
    EXPECT_EQ(theApp.m_testCorrect, std::vector<bool>(4, false));
    EXPECT_EQ(theApp.m_rateHistory[5], 0);
    EXPECT_EQ(theApp.m_nRateCount, 6);
    EXPECT_NE(
        Page().m_resultDlg.m_strResult.str().find(CodePage::FromUtf8("正解数：0 （0 ％)\n").str()),
        std::string::npos);
    // The abandoned test's answers stay counted.
    const auto saved = ParseQuestionFile(ReadBytes(path.string()));
    ASSERT_EQ(saved.size(), 4U);
    int nAnswered = 0;
    for (const auto& question : saved) nAnswered += question->m_nAnswered;
    // 18 in all: 4 questions answered 3 times before, 2 answers of the abandoned test and 4 of the
    // full one.
    EXPECT_EQ(nAnswered, 4 * 3 + 2 + 4);
    // Still 2, because the second test gave wrong answers only.
    EXPECT_EQ(saved[static_cast<size_t>(firstAsked)]->m_nCorrect, 2);
}

TEST_F(TimedTest, NumberBoxDuringATestDoesNotChangeTheJudgedQuestion) {
    AddQuestions(5);
    theDlg.OptionsInForce().testCount = 2;
    StartTest();
    const int asked = TestIndex();
    // Another question whose correct choice differs from the asked one's.
    const int other = asked == 4 ? 1 : asked + 1;
    // Indexes 0 and 4 both have the correct choice 0, which is why index 1 stands in when 4 was
    // asked. Were the two choices equal, the answer below would pass whichever question was
    // judged.
    ASSERT_NE(RightChoiceOf(other + 1), RightChoiceOf(asked + 1));
    dynamic_cast<wxTextCtrl*>(Page().GetControl(IDC_NUMBER))
        ->ChangeValue(std::to_string(other + 1));
    // Moves the page to the other question while the position in the test stays where it was.
    Page().OnCommand(IDC_MOVE);
    ASSERT_EQ(Page().m_nIndex, static_cast<unsigned>(other));

    // Right for the asked question and wrong for the one on the page. The test goes by
    // m_testOrder, so it counts as right and goes to the asked question, and the page then shows
    // the second one drawn.
    Answer(RightChoiceOf(asked + 1));
    EXPECT_EQ(theApp.m_testCorrect, std::vector<bool>{true});
    EXPECT_EQ(theApp.GetQuestion(asked)->m_nAnswered, 1);
    EXPECT_EQ(theApp.GetQuestion(asked)->m_nCorrect, 1);
    EXPECT_EQ(theApp.GetQuestion(other)->m_nAnswered, 0);
    EXPECT_EQ(Page().m_nIndex, static_cast<unsigned>(theApp.m_testOrder[1] - 1));
    EXPECT_TRUE(TestHooks::MessageBoxes().empty()) << Messages();
}

// --- The bank replaced during a test -------------------------------------------------------------

struct BankChangeCase {
    const char* name;
    // Gets the path of a second question file. The cases that open no such file ignore it.
    std::function<void(const std::string& other)> command;
    int nBankAfter;
    // True if the old questions are gone afterwards. Then the counts must all be 0; a cancelled
    // dialog keeps the old bank, whose counts start at 3.
    bool bNewBank;
};

void PrintTo(const BankChangeCase& c, std::ostream* os) { *os << c.name; }

class BankChangeDuringTest : public TimedTest,
                             public ::testing::WithParamInterface<BankChangeCase> {};

TEST_P(BankChangeDuringTest, EndsTheTestFirstAndNothingReadsBeyondTheBank) {
    LoadFile(5);
    const std::string other = (TempDir() / "other.csv").string();
    // Two questions, fewer than the test's five, so most positions and numbers of the old order
    // lie outside the new bank. With counts of 0, an old answer counted by mistake would show.
    WriteBytes(other, Record(1, 0, 0) + Record(2, 0, 0));
    StartTest();
    Answer(RightChoice());
    ASSERT_EQ(theApp.m_nMode, MODE_TEST);

    GetParam().command(other);

    EXPECT_EQ(theApp.m_nMode, MODE_ANSWER);
    EXPECT_EQ(CheckedModeItem(), ID_MODE_ANSWER);
    EXPECT_EQ(theDlg.CountdownTimer(), 0U);
    EXPECT_EQ(theApp.GetQuestionCount(), GetParam().nBankAfter);

    // The old test can no longer be answered or counted.
    SelectRadio(0);
    // Pressed in answer mode, where it is mere practice. In the case "New" the bank is empty at
    // this point, so the command must cope with having no question at all.
    Page().OnCommand(IDC_ANSWER);
    // The one choice given before the bank was changed; the press just now must not add a second.
    EXPECT_EQ(theApp.m_testChoice.size(), 1U);
    EXPECT_EQ(theApp.m_nMode, MODE_ANSWER);
    if (GetParam().bNewBank) {
        for (int i = 0; i < theApp.GetQuestionCount(); ++i) {
            EXPECT_EQ(theApp.GetQuestion(i)->m_nAnswered, 0) << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Commands, BankChangeDuringTest,
    ::testing::Values(
        BankChangeCase{"New", [](const std::string&) { theDlg.OnCommand(ID_FILE_NEW_BANK); }, 0,
                       true},
        BankChangeCase{"Open",
                       [](const std::string& other) {
                           // Queued before the command, since the dialog is opened and answered
                           // inside it.
                           TestHooks::QueueFileDialogAnswer(CString(other.c_str()));
                           theDlg.OnCommand(ID_FILE_OPEN);
                       },
                       2, true},
        // The dialog is not reached before the test has ended, so a cancel ends it too.
        BankChangeCase{"OpenCancelled",
                       [](const std::string&) {
                           // An empty optional stands for a dialog closed without a file.
                           TestHooks::QueueFileDialogAnswer(std::nullopt);
                           theDlg.OnCommand(ID_FILE_OPEN);
                       },
                       5, false},
        BankChangeCase{"Drop",
                       [](const std::string& other) {
                           static_cast<CWnd&>(theDlg).OnDropFiles({CString(other.c_str())});
                       },
                       2, true}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// --- The end without a current file --------------------------------------------------------------

class TestEndWithoutFile : public TimedTest, public ::testing::WithParamInterface<bool> {
protected:
    // Works from an empty folder of its own, so that a log written under a relative name would
    // turn up there and can be checked for.
    void SetUp() override {
        TimedTest::SetUp();
        m_dir = TempDir();
        std::filesystem::create_directory(m_dir / "cwd");
        m_previous = std::filesystem::current_path();
        std::filesystem::current_path(m_dir / "cwd");
    }
    void TearDown() override {
        // The working folder belongs to the whole process, so it is put back before the base class
        // cleans up and before another test runs.
        std::filesystem::current_path(m_previous);
        TimedTest::TearDown();
    }
    std::filesystem::path m_dir;
    std::filesystem::path m_previous;
};

TEST_P(TestEndWithoutFile, AsksForANameAndWritesTheLogBesideIt) {
    const bool bChosen = GetParam();
    AddQuestions(2);
    ASSERT_TRUE(theDlg.CurrentFile().IsEmpty());
    const std::filesystem::path chosen = m_dir / "chosen.csv";
    StartTest();
    Answer(RightChoice());
    // Has to be queued before the last answer: that answer ends the test, and the dialog asking
    // for a name opens within the same call.
    TestHooks::QueueFileDialogAnswer(bChosen ? std::optional<CString>(CString(chosen.c_str()))
                                             : std::nullopt);
    Answer(WrongChoice());

    EXPECT_EQ(theApp.m_nMode, MODE_ANSWER);
    ASSERT_EQ(TestHooks::FileDialogs().size(), 1U);
    EXPECT_FALSE(TestHooks::FileDialogs()[0].bOpen);
    // 1 of 2. The result enters the history and the index moves on even if the dialog is
    // cancelled; what depends on a name is the files.
    EXPECT_EQ(theApp.m_rateHistory[0], 50);
    EXPECT_EQ(theApp.m_nRateCount, 1);
    // No stray log in the working folder.
    EXPECT_TRUE(std::filesystem::is_empty(m_dir / "cwd"));
    EXPECT_EQ(std::filesystem::exists(chosen), bChosen);
    EXPECT_EQ(std::filesystem::exists(m_dir / "chosen.log"), bChosen);
    if (bChosen) {
        // The chosen name becomes the current file, and the log takes its folder and base name
        // with the ending .log.
        EXPECT_EQ(theDlg.CurrentFile().str(), chosen.string());
        const auto saved = ParseQuestionFile(ReadBytes(chosen.string()));
        ASSERT_EQ(saved.size(), 2U);
        // Sums, because the draw decides which of the two questions was asked first and so got the
        // right answer.
        EXPECT_EQ(saved[0]->m_nAnswered + saved[1]->m_nAnswered, 2);
        EXPECT_EQ(saved[0]->m_nCorrect + saved[1]->m_nCorrect, 1);
        const std::vector<std::string> log = Lines(ReadBytes((m_dir / "chosen.log").string()));
        ASSERT_EQ(log.size(), 101U);
        EXPECT_EQ(log[0], "1");
        EXPECT_EQ(log[1], "50");
    } else {
        EXPECT_TRUE(theDlg.CurrentFile().IsEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, TestEndWithoutFile, ::testing::Bool(), [](const auto& testCase) {
    return std::string(testCase.param ? "NameChosen" : "Cancelled");
});

// --- The real timer ------------------------------------------------------------------------------

TEST_F(TimedTest, RealCountdownTimesOutAndStartsAgainForTheNextQuestion) {
    AddQuestions(2);
    // Two seconds fit well within the four that WaitFor allows. The wait ends soon after the first
    // time-out, which leaves the second question still running for the checks below.
    theDlg.OptionsInForce().timeLimit = 2;
    StartTest();
    const int first = TestIndex();
    SelectRadio(RightChoice());

    ASSERT_TRUE(WaitFor([] { return !theApp.m_testChoice.empty(); }));
    EXPECT_EQ(theApp.m_testChoice, std::vector<int>{RightChoiceOf(first + 1)});
    EXPECT_EQ(theApp.m_testCorrect, std::vector<bool>{true});
    EXPECT_EQ(theApp.m_nMode, MODE_TEST);
    EXPECT_EQ(Page().m_nTestPos, 1U);
    EXPECT_EQ(theDlg.CountdownTimer(), 1U);
    EXPECT_TRUE(TestHooks::MessageBoxes().empty()) << Messages();
}

TEST_F(TimedTest, RealCountdownRunsAWholeTestToItsEnd) {
    AddQuestions(2);
    // The file does not exist yet. Having a name is enough for the end to save there without
    // opening a dialog.
    theDlg.SetCurrentFile((TempDir() / "timed.csv").c_str());
    theDlg.OptionsInForce().timeLimit = 1;
    StartTest();

    // Two questions of one second each take about two of the four seconds. No radio button is
    // chosen here, so the checks don't ask whether the answers were right.
    ASSERT_TRUE(WaitFor([] { return theApp.m_nMode == MODE_ANSWER; }));
    EXPECT_EQ(theApp.m_testChoice.size(), 2U);
    EXPECT_EQ(theDlg.CountdownTimer(), 0U);
    EXPECT_EQ(theApp.m_nRateCount, 1);
    EXPECT_TRUE(std::filesystem::exists(theDlg.CurrentFile().str()));
}
