// The most-missed list on the real windows: its window and place, its rows after a test, and
// how it follows the bank.

#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/radiobut.h>

#include <string>
#include <vector>

#include "MissedBank.h"
#include "WindowTest.h"
#include "platform/CMenu.h"
#include "platform/CommandIds.h"
#include "res/Resources.h"

namespace {

// Feeds the question bank through loading, a test, edits and direct changes, and after each step
// compares the list's rows with the expected text. A row reads number, right / asked, rate and
// question text, with numbers counted from 1. Questions that were never asked get no row, and
// those missed most often come first. Load fills the bank, commands to theDlg and its pages change
// it, and Rows reads the result back from the real list control.
class MissedList : public WindowTest {
protected:
    static CMissedDlg& Dlg() { return theDlg.MissedDialog(); }
    static wxListCtrl* List() {
        return dynamic_cast<wxListCtrl*>(Dlg().GetControl(IDC_MISSED_LIST));
    }

    // Each entry is the question text, the times asked and the times answered right: {"one", 2, 0}
    // was asked twice and missed twice.
    static void Load(const std::vector<MissedCounts>& questions) {
        LoadMissedBank(questions, TempDir());
    }

    // Every row as the list shows it, cells joined by "|".
    static std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        for (long i = 0; i < List()->GetItemCount(); ++i) {
            std::string row;
            // The separator goes before every cell but the first, so a row reads like "2|0 /
            // 1|0%|second line".
            for (int c = 0; c < List()->GetColumnCount(); ++c)
                row += (c ? "|" : "") + List()->GetItemText(i, c).utf8_string();
            rows.push_back(row);
        }
        return rows;
    }
};

TEST_F(MissedList, ViewMenuEndsWithMissedWhichShowsTheWindowBesideTheGraph) {
    // Popups count from 0: File, Mode, View, so 2 is the View menu.
    const wxMenu* pView = theDlg.GetMenu()->GetWxMenuBar()->GetMenu(2);
    const wxMenuItem* pLast = pView->FindItemByPosition(pView->GetMenuItemCount() - 1);
    EXPECT_EQ(CommandIds::FromWx(pLast->GetId()), ID_VIEW_MISSED);
    EXPECT_EQ(pLast->GetItemLabelText(), "Missed");

    EXPECT_FALSE(IsShown(Dlg())) << "created hidden at start-up";
    // The graph is opened as well, so that the overlap checks compare windows that are both on the
    // screen.
    theDlg.OnCommand(ID_VIEW_GRAPH);
    theDlg.OnCommand(ID_VIEW_MISSED);
    PumpWindowEvents();
    ASSERT_TRUE(IsShown(Dlg()));
    EXPECT_EQ(WindowText(Dlg()), "Missed");
    EXPECT_FALSE(Dlg().GetWxWindow()->GetScreenRect().Intersects(
        theDlg.GraphDialog().GetWxWindow()->GetScreenRect()));
    EXPECT_FALSE(
        Dlg().GetWxWindow()->GetScreenRect().Intersects(theDlg.GetWxWindow()->GetScreenRect()));
    EXPECT_GE(List()->GetCountPerPage(), 19) << "about 20 rows in sight";

    Dlg().OnCommand(IDCANCEL);
    EXPECT_FALSE(IsShown(Dlg())) << "Close hides it";
}

TEST_F(MissedList, RowsAfterATestInMissOrderWithTheirCountsRateAndText) {
    // The texts exercise the clean-up for display: "#go" becomes "(A)go", "[the station]" becomes
    // "(B)the station", and the break with its "+" in the second question becomes one space.
    Load({{"I #go to [the station] by bus.", 0, 0},
          {"second\r+\nline", 0, 0},
          {"never asked", 0, 0},
          {"hand-edited", 4, 9}});
    theDlg.OnCommand(ID_VIEW_MISSED);
    // The last question was loaded as asked 4 times and right 9 times; the row shows right capped
    // at asked, 4 / 4. The other three were never asked and have no row.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"4|4 / 4|100%|hand-edited"}));

    // A test of all four: the first and the last answered right, the other two wrong.
    theDlg.OptionsInForce().testCount = 4;
    theDlg.OnCommand(ID_MODE_TEST);
    // The order holds question numbers from 1. The answer is chosen by number, not by turn, so the
    // result is the same in whatever order the questions come.
    for (int nNumber : theApp.m_testOrder) {
        const bool bRight = nNumber == 1 || nNumber == 4;
        dynamic_cast<wxRadioButton*>(
            theDlg.AnswerPage().GetControl(bRight ? IDC_RADIO_A : IDC_RADIO_B))
            ->SetValue(true);
        theDlg.AnswerPage().OnCommand(IDC_ANSWER);
    }
    // Questions 2 and 3 have one miss each and come first; 1 and 4 have none. Equal misses stay in
    // number order. Question 4 goes from 4 / 4 to 5 / 5.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"2|0 / 1|0%|second line", "3|0 / 1|0%|never asked",
                                                "1|1 / 1|100%|I (A)go to (B)the station by bus.",
                                                "4|5 / 5|100%|hand-edited"}));
}

TEST_F(MissedList, FollowsLoadNewAddAndDelete) {
    theDlg.OnCommand(ID_VIEW_MISSED);
    Load({{"one", 2, 0}, {"two", 0, 0}, {"three", 3, 3}});
    EXPECT_EQ(Rows(), (std::vector<std::string>{"1|0 / 2|0%|one", "3|3 / 3|100%|three"}));

    // Add behind question 1: the later questions move down one number.
    theDlg.OnCommand(ID_MODE_EDIT);
    CEditPage& edit = theDlg.EditPage();
    // ShowQuestion counts from 0 while the rows count from 1, so this is question 1.
    edit.ShowQuestion(0);
    edit.OnCommand(IDC_ANSWER);
    // The new question takes number 2 and, never having been asked, gets no row. "two" moves to 3
    // and "three" to 4.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"1|0 / 2|0%|one", "4|3 / 3|100%|three"}));
    // Chosen again so that the delete hits question 1, whatever the page shows after the add.
    // "three" then drops back from 4 to 3.
    edit.ShowQuestion(0);
    edit.OnCommand(IDC_DELETE);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"3|3 / 3|100%|three"}));

    // The edits are let go of when New asks about them.
    TestHooks::QueueMessageBoxAnswer(IDNO);
    theDlg.OnCommand(ID_FILE_NEW_BANK);
    EXPECT_TRUE(Rows().empty());
}

TEST_F(MissedList, HiddenListCatchesUpWhenShown) {
    Load({{"one", 2, 0}});
    // The bank is changed behind the list while its window is hidden: "one" loses its count and
    // "two" arrives with 1 / 1. Showing the window must give the rows of the bank as it is now, so
    // only "two" appears.
    theApp.GetQuestion(0)->m_nAnswered = 0;
    theDlg.OnTestAnswerCounted();
    theApp.AddQuestion(new CQuestion("two", "a", "b", "c", "d", 0, "", 1, 1));
    theDlg.OnTestAnswerCounted();
    theDlg.OnCommand(ID_VIEW_MISSED);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"2|1 / 1|100%|two"}));
}

TEST_F(MissedList, StatusLineSaysTheListIsReadOnlyDuringATest) {
    Load({{"one", 2, 0}, {"two", 1, 1}});
    theDlg.OnCommand(ID_VIEW_MISSED);
    EXPECT_EQ(ShownText(Dlg(), IDC_MISSED_STATUS), "");
    // Entering test mode is enough to set the line; no question has to be answered.
    theDlg.OnCommand(ID_MODE_TEST);
    EXPECT_EQ(ShownText(Dlg(), IDC_MISSED_STATUS), wxString::FromUTF8("テスト中は選べません。"));
    theDlg.OnCommand(ID_MODE_EDIT);
    EXPECT_EQ(ShownText(Dlg(), IDC_MISSED_STATUS), "") << "an abandoned test frees it";
}

}  // namespace
