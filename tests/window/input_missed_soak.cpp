// A soak of the most-missed list under real input: random sorts by each heading, double clicks,
// Enter, scrolling, test answers, loads and the window shown and hidden, each followed by a look
// at what the list shows against the bank. Built with the sanitizers, any stray read or write on
// the way stops it. MERIX_SOAK_SECONDS makes it run for that long (else a short run of
// kShortRunOperations), MERIX_SOAK_SEED picks another sequence.

#include <wx/listctrl.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "../plain/TestFiles.h"
#include "MissedListInput.h"
#include "RealInput.h"
#include "WindowTest.h"
#include "res/Resources.h"

namespace {

using MissedListInput::AtHeading;
using MissedListInput::AtRow;
using MissedListInput::Dlg;
using MissedListInput::List;

constexpr int kShortRunOperations = 60;

struct Counts {
    long long nAnswered;
    long long nRight;
};

// A question file of n questions whose texts and counts come from random: plain, Japanese,
// marked, multi-line and long texts; counts from none to odd ones a hand-edited file may hold.
std::string BankFile(int n, std::mt19937& random, bool bAnswered) {
    static const char* const kTexts[] = {
        "plain question",
        "\x95\x5C\x8E\xA6\x82\xCC\x96\xE2\x91\xE8",  // 表示の問題
        "I #go to [the station] by bus.",
        "line one\r+\nline two",
        "\x83\x5C\x83\x74\x83\x67",
        "a,b;c '' x",
    };
    static const Counts kOdd[] = {{3, 7}, {2, -1}, {-4, 0}, {2147483647, 5}, {1, 1}, {9, 0}};
    std::string bytes;
    for (int i = 0; i < n; ++i) {
        std::string text = kTexts[random() % std::size(kTexts)];
        if (random() % 10 == 0) text += std::string(200 + random() % 400, 'x');
        text += " " + std::to_string(i + 1);
        Counts counts{0, 0};
        if (bAnswered && random() % 5 != 0) {
            counts.nAnswered = 1 + static_cast<long long>(random() % 12);
            counts.nRight = static_cast<long long>(random() % (counts.nAnswered + 1));
            if (random() % 12 == 0) counts = kOdd[random() % std::size(kOdd)];
        }
        bytes += "\"" + text + "\",\"a\",\"b\",\"c\",\"d\"," + std::to_string(random() % 4) +
                 ",\"why\"," + std::to_string(counts.nAnswered) + "," +
                 std::to_string(counts.nRight) + "\r\n";
    }
    return bytes;
}

class MissedSoak : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        const std::filesystem::path dir = TempDir();
        std::mt19937 random(7);
        const struct {
            const char* name;
            int nQuestions;
            bool bAnswered;
        } kBanks[] = {{"large.csv", 90, true},
                      {"small.csv", 12, true},
                      {"unanswered.csv", 10, false},
                      {"empty.csv", 0, false}};
        for (const auto& bank : kBanks) {
            m_banks.push_back((dir / bank.name).string());
            merix_test::WriteBytes(m_banks.back(),
                                   BankFile(bank.nQuestions, random, bank.bAnswered));
        }
        theDlg.SetCurrentFile(m_banks.front().c_str());
        ASSERT_EQ(theDlg.LoadQuestionFile(theDlg.CurrentFile()), 0);
        // Short tests with a short time limit: the countdown answers too.
        theDlg.OptionsInForce().testCount = 4;
        theDlg.OptionsInForce().timeLimit = 3;
        WaitUntilMapped(theDlg.GetWxWindow());
        ASSERT_TRUE(RealInput::WaitUntilPlaced(theDlg.GetWxWindow()));
        ShowList();
    }

    static void ShowList() {
        theDlg.OnCommand(ID_VIEW_MISSED);
        WaitUntilMapped(Dlg().GetWxWindow());
        WaitFor([] { return List()->IsShownOnScreen(); });
        RealInput::WaitUntilPlaced(Dlg().GetWxWindow(), false);
    }

    // Gives a window the focus through the window manager; false when it did not take it.
    static bool Activate(CWnd& wnd) {
        auto* pTop = dynamic_cast<wxTopLevelWindow*>(wnd.GetWxWindow());
        const std::string xid = std::to_string(RealInput::XidOf(pTop));
        RealInput::Run("xdotool windowactivate --sync " + xid + " 2>/dev/null || true");
        return WaitFor([pTop] { return pTop->IsActive(); }) &&
               RealInput::WaitUntilPlaced(pTop, false);
    }

    static bool InTest() { return theApp.m_nMode == MODE_TEST; }

    // What the list shows, against the bank: every question answered at least once, once, with
    // its counts (right clamped to 0..answered); the status says so during a test. Reads every
    // cell, as a paint would.
    static void ExpectListMatchesBank() {
        EXPECT_EQ(ShownText(Dlg(), IDC_MISSED_STATUS),
                  InTest() ? wxString::FromUTF8("テスト中は選べません。") : wxString());
        if (!IsShown(Dlg())) return;
        std::vector<int> expected;
        for (int i = 0; i < theApp.GetQuestionCount(); ++i)
            if (theApp.GetQuestion(i)->m_nAnswered >= 1) expected.push_back(i + 1);
        std::vector<int> numbers;
        for (long nRow = 0; nRow < List()->GetItemCount(); ++nRow) {
            const int nNumber = std::stoi(List()->GetItemText(nRow, 0).ToStdString());
            numbers.push_back(nNumber);
            ASSERT_GE(nNumber, 1);
            ASSERT_LE(nNumber, theApp.GetQuestionCount());
            const CQuestion& q = *theApp.GetQuestion(nNumber - 1);
            const long long nRight = std::clamp<long long>(q.m_nCorrect, 0, q.m_nAnswered);
            EXPECT_EQ(List()->GetItemText(nRow, 1).ToStdString(),
                      std::to_string(nRight) + " / " + std::to_string(q.m_nAnswered))
                << "question " << nNumber;
            EXPECT_FALSE(List()->GetItemText(nRow, 2).empty());
            (void)List()->GetItemText(nRow, 3);
        }
        std::sort(numbers.begin(), numbers.end());
        EXPECT_EQ(numbers, expected);
    }

    // The key a column's rows are ordered by (the number, answered, the rate); none for the text.
    static std::vector<long long> ColumnKeys(int nColumn) {
        std::vector<long long> keys;
        for (long nRow = 0; nRow < List()->GetItemCount(); ++nRow) {
            const std::string cell = List()->GetItemText(nRow, nColumn).ToStdString();
            const size_t nSlash = cell.find(" / ");
            keys.push_back(
                std::stoll(nSlash == std::string::npos ? cell : cell.substr(nSlash + 3)));
        }
        return keys;
    }

    std::vector<std::string> m_banks;
};

TEST_F(MissedSoak, RandomRealInputKeepsTheListTrueToTheBank) {
    const char* pszSeconds = std::getenv("MERIX_SOAK_SECONDS");
    const char* pszSeed = std::getenv("MERIX_SOAK_SEED");
    const auto seconds = std::chrono::seconds(pszSeconds ? std::atoi(pszSeconds) : 0);
    const unsigned nSeed = pszSeed ? static_cast<unsigned>(std::atoi(pszSeed)) : 2026U;
    std::mt19937 random(nSeed);
    std::map<std::string, int> done;
    const auto start = std::chrono::steady_clock::now();
    const auto goOn = [&] {
        int nTotal = 0;
        for (const auto& [name, n] : done) nTotal += n;
        return pszSeconds ? std::chrono::steady_clock::now() - start < seconds
                          : nTotal < kShortRunOperations;
    };
    // The last operations, told with a failure.
    std::deque<std::string> recent;
    const auto note = [&recent](const std::string& what) {
        recent.push_back(what);
        if (recent.size() > 12) recent.pop_front();
    };
    CResultDlg& result = theDlg.AnswerPage().m_resultDlg;
    while (goOn() && !HasFatalFailure() && !HasNonfatalFailure()) {
        // A test's result (also one the countdown ended) is kept above the other windows: it is
        // closed with Enter first, as a person would before going on.
        if (IsShown(result) && Activate(result)) {
            ASSERT_EQ(RealInput::Run("xdotool key Return"), 0);
            EXPECT_TRUE(WaitFor([&result] { return !IsShown(result); }));
            ++done["result closed"];
        }
        const auto nKind = random() % 100;
        const bool bShown = IsShown(Dlg());
        const long nRows = bShown ? List()->GetItemCount() : 0;
        if (!bShown && nKind < 70) {
            note("show");
            ShowList();
            ++done["show"];
        } else if (nKind < 20) {
            // A heading: its column's keys in order, one way or the other.
            const int nColumn = static_cast<int>(random() % 4);
            if (!Activate(Dlg())) continue;
            note("heading " + std::to_string(nColumn) + " at " + AtHeading(nColumn));
            ASSERT_EQ(RealInput::Run("xdotool mousemove " + AtHeading(nColumn) + " click 1"), 0);
            if (nColumn < 3) {
                const auto inOrder = [nColumn] {
                    const std::vector<long long> keys = ColumnKeys(nColumn);
                    return std::is_sorted(keys.begin(), keys.end()) ||
                           std::is_sorted(keys.rbegin(), keys.rend());
                };
                EXPECT_TRUE(WaitFor(inOrder)) << "column " << nColumn << " out of order";
            }
            ++done["heading"];
        } else if (nKind < 45 && nRows > 0) {
            // A double click, or a click and Enter, on a row in sight.
            const long nTop = std::max(0L, static_cast<long>(List()->GetTopItem()));
            const long nInSight = std::max(1, List()->GetCountPerPage());
            const long nRow = std::min(nRows - 1, nTop + static_cast<long>(random() % nInSight));
            const int nNumber = std::stoi(List()->GetItemText(nRow, 0).ToStdString());
            const bool bTest = InTest();
            const unsigned nIndexBefore = theDlg.AnswerPage().m_nIndex;
            const unsigned nTestPosBefore = theDlg.AnswerPage().m_nTestPos;
            if (!Activate(Dlg())) continue;
            const bool bDouble = random() % 2 == 0;
            note(std::string(bDouble ? "double click" : "enter") + " on row " +
                 std::to_string(nRow) + " (" + std::to_string(nNumber) + ")");
            ASSERT_EQ(RealInput::Run(
                          "xdotool mousemove " + AtRow(nRow) +
                          (bDouble ? " click --repeat 2 --delay 80 1" : " click 1 key Return")),
                      0);
            // The countdown may move the test on meanwhile: only a question it did not ask
            // would be the list's doing.
            if (bTest && InTest() && theDlg.AnswerPage().m_nTestPos == nTestPosBefore) {
                EXPECT_EQ(theDlg.AnswerPage().m_nIndex, nIndexBefore) << "chosen during a test";
            } else if (!bTest) {
                EXPECT_TRUE(WaitFor([nNumber] {
                    return theDlg.AnswerPage().m_nIndex == static_cast<unsigned>(nNumber - 1);
                })) << "question "
                    << nNumber << " not shown";
                EXPECT_EQ(theApp.m_nMode, MODE_ANSWER);
            }
            ++done[bDouble ? "double click" : "enter"];
            ASSERT_EQ(RealInput::Run("sleep 0.4"), 0);  // no double click with what follows
        } else if (nKind < 55 && nRows > 0) {
            // The wheel over the rows, or keys that move the selection.
            if (!Activate(Dlg())) continue;
            static const char* const kMoves[] = {"click --repeat 3 5", "click --repeat 3 4",
                                                 "key Page_Down",      "key End",
                                                 "key Home",           "key Down Down Up"};
            const char* pszMove = kMoves[random() % std::size(kMoves)];
            note(std::string("scroll: ") + pszMove);
            ASSERT_EQ(
                RealInput::Run("xdotool mousemove " +
                               RealInput::AtCentre(MissedListInput::Part(false)) + " " + pszMove),
                0);
            ++done["scroll"];
        } else if (nKind < 80) {
            // A test answer with the mouse on the answer page: a choice, then ANSWER; a test is
            // started first where none runs, and its result closed with Enter.
            if (!InTest()) {
                if (theApp.GetQuestionCount() == 0) continue;
                theDlg.OnCommand(ID_MODE_TEST);
                ++done["test started"];
            }
            if (!Activate(theDlg)) continue;
            CAnswerPage& page = theDlg.AnswerPage();
            const int nChoice = static_cast<int>(random() % 4);
            note("answer " + std::to_string(nChoice));
            ASSERT_EQ(RealInput::Run("xdotool mousemove " +
                                     RealInput::AtCentre(page.GetControl(IDC_RADIO_A + nChoice)) +
                                     " click 1 mousemove " +
                                     RealInput::AtCentre(page.GetControl(IDC_ANSWER)) + " click 1"),
                      0);
            ++done["answer"];
        } else if (nKind < 88) {
            // Another bank, through Ctrl+O on the main window.
            if (!Activate(theDlg)) continue;
            const std::string& bank = m_banks[random() % m_banks.size()];
            note("load " + bank);
            TestHooks::QueueFileDialogAnswer(CString(bank.c_str()));
            ASSERT_EQ(RealInput::Run("xdotool key ctrl+o"), 0);
            ++done["load"];
        } else if (nKind < 94) {
            // Hidden with Escape; it follows the bank again when shown.
            if (!bShown || !Activate(Dlg())) continue;
            note("hide");
            ASSERT_EQ(RealInput::Run("xdotool key Escape"), 0);
            WaitFor([] { return !IsShown(Dlg()); });
            EXPECT_FALSE(IsShown(Dlg()));
            ++done["hide"];
        } else {
            // Time passes: during a test the countdown may answer.
            ASSERT_EQ(RealInput::Run("sleep " + std::to_string(1 + random() % 3)), 0);
            ++done["wait"];
        }
        ExpectListMatchesBank();
        if (HasFailure())
            for (const std::string& what : recent)
                std::fprintf(stderr, "  after: %s\n", what.c_str());
    }
    int nTotal = 0;
    std::string summary;
    for (const auto& [name, n] : done) {
        nTotal += n;
        summary += " " + name + " " + std::to_string(n) + ",";
        RecordProperty(name, n);
    }
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start);
    std::printf("seed %u: %d operations in %lld s:%s\n", nSeed, nTotal,
                static_cast<long long>(elapsed.count()), summary.c_str());
    RecordProperty("operations", nTotal);
    // A wrong test answer is told in a box; nothing else is.
    for (const TestHooks::MessageBoxRecord& box : TestHooks::MessageBoxes())
        EXPECT_EQ(box.text, Sjis("不正解"));
}

}  // namespace
