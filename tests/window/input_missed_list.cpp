// The most-missed list under real pointer and keyboard input: a click on a column's heading
// sorts by it, a double click or Enter on a row shows its question, except during a test.

#include <wx/listctrl.h>

#include <string>
#include <vector>

#include "MissedBank.h"
#include "RealInput.h"
#include "WindowTest.h"
#include "res/Resources.h"

namespace {

class MissedClicks : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // Miss scores: 1: 2/4, 2: 4/5, 3: unlisted, 4: 2/4, 5: 1/7, 6: 6/7.
        LoadMissedBank({{"delta", 2, 1},
                        {"alpha", 3, 0},
                        {"never", 0, 0},
                        {"charlie", 2, 1},
                        {"bravo", 5, 5},
                        {"echo", 5, 0}},
                       TempDir());
        WaitUntilMapped(theDlg.GetWxWindow());
        ASSERT_TRUE(RealInput::WaitUntilPlaced(theDlg.GetWxWindow()));
        theDlg.OnCommand(ID_VIEW_MISSED);
        WaitUntilMapped(Dlg().GetWxWindow());
        ASSERT_TRUE(WaitFor([] { return List()->IsShownOnScreen(); }));
        ASSERT_TRUE(RealInput::WaitUntilPlaced(Dlg().GetWxWindow()));
    }
    static CMissedDlg& Dlg() { return theDlg.MissedDialog(); }
    static wxListCtrl* List() {
        return dynamic_cast<wxListCtrl*>(Dlg().GetControl(IDC_MISSED_LIST));
    }
    // The list's heading and rows are windows of their own, the heading on top.
    static wxWindow* Part(bool bHeading) {
        wxWindow* pTop = nullptr;
        wxWindow* pBottom = nullptr;
        for (wxWindow* pChild : List()->GetChildren()) {
            if (!pTop || pChild->GetPosition().y < pTop->GetPosition().y) pTop = pChild;
            if (!pBottom || pChild->GetPosition().y > pBottom->GetPosition().y) pBottom = pChild;
        }
        return bHeading ? pTop : pBottom;
    }
    static std::string AtHeading(int nColumn) {
        int x = 0;
        for (int i = 0; i < nColumn; ++i) x += List()->GetColumnWidth(i);
        return RealInput::At(Part(true), x + 12, Part(true)->GetSize().y / 2);
    }
    static std::string AtRow(long nRow) {
        wxRect r;
        List()->GetItemRect(nRow, r);
        // The rectangle is in the list's coordinates, which start above the heading.
        wxWindow* pRows = Part(false);
        return RealInput::At(pRows, r.x + 30, r.y - pRows->GetPosition().y + r.height / 2);
    }
    static std::vector<int> Numbers() {
        std::vector<int> numbers;
        for (long i = 0; i < List()->GetItemCount(); ++i)
            numbers.push_back(std::stoi(List()->GetItemText(i, 0).ToStdString()));
        return numbers;
    }
};

TEST_F(MissedClicks, AHeadingSortsByItsColumnAndASecondClickReverses) {
    ASSERT_EQ(Numbers(), (std::vector<int>{6, 2, 1, 4, 5})) << "most missed first";
    const std::vector<int> ascending[] = {
        {1, 2, 4, 5, 6},  // number
        {1, 4, 2, 6, 5},  // answered, then right
        {2, 6, 1, 4, 5},  // rate
        {2, 5, 4, 1, 6},  // text
    };
    for (int nColumn = 0; nColumn < 4; ++nColumn) {
        SCOPED_TRACE(nColumn);
        ASSERT_EQ(RealInput::Run("xdotool mousemove " + AtHeading(nColumn) + " click 1"), 0);
        EXPECT_EQ(Numbers(), ascending[nColumn]);
        // Apart in time, so that the two clicks are no double click.
        ASSERT_EQ(RealInput::Run("sleep 0.6; xdotool mousemove " + AtHeading(nColumn) + " click 1"),
                  0);
        EXPECT_EQ(Numbers(),
                  std::vector<int>(ascending[nColumn].rbegin(), ascending[nColumn].rend()));
        ASSERT_EQ(RealInput::Run("sleep 0.6"), 0);
    }
}

TEST_F(MissedClicks, ADoubleClickOrEnterShowsTheQuestionInAnswerMode) {
    // Row 2 is question 1, row 4 question 5.
    theDlg.OnCommand(ID_MODE_EDIT);
    // The main window's pages change places; nothing may move under the pointer meanwhile.
    ASSERT_TRUE(RealInput::WaitUntilPlaced(List(), false));
    ASSERT_EQ(RealInput::Run("xdotool mousemove " + AtRow(2) + " click --repeat 2 --delay 80 1"),
              0);
    EXPECT_EQ(theApp.m_nMode, MODE_ANSWER) << "answer mode first";
    EXPECT_EQ(theDlg.AnswerPage().m_nIndex, 0u);
    EXPECT_EQ(ShownText(theDlg.AnswerPage(), IDC_NUMBER), "1");

    ASSERT_EQ(RealInput::Run("xdotool mousemove " + AtRow(4) + " click 1 key Return"), 0);
    EXPECT_EQ(theDlg.AnswerPage().m_nIndex, 4u);
    EXPECT_TRUE(TestHooks::MessageBoxes().empty()) << Messages();
}

TEST_F(MissedClicks, DuringATestTheRowsCannotBeChosen) {
    theDlg.OptionsInForce().testCount = 3;
    theDlg.OnCommand(ID_MODE_TEST);
    const unsigned nAsked = theDlg.AnswerPage().m_nIndex;
    for (long nRow = 0; nRow < List()->GetItemCount(); ++nRow) {
        ASSERT_EQ(RealInput::Run("xdotool mousemove " + AtRow(nRow) +
                                 " click --repeat 2 --delay 80 1 key Return"),
                  0);
        EXPECT_EQ(theDlg.AnswerPage().m_nIndex, nAsked);
    }
    EXPECT_EQ(theApp.m_nMode, MODE_TEST);
    EXPECT_EQ(ShownText(Dlg(), IDC_MISSED_STATUS), wxString::FromUTF8("テスト中は選べません。"));
}

}  // namespace
