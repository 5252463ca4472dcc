// The Tab key on the pages, pressed at the keyboard: it reaches the controls whose template
// gives them a tab stop, and never one that cannot be seen.

#include <wx/window.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "RealInput.h"
#include "WindowTest.h"
#include "res/Resources.h"

namespace {

class TabWalkTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        for (int n = 1; n <= 3; ++n) {
            CString text;
            text.Format("Q%d", n);
            theApp.AddQuestion(new CQuestion(text, "a", "b", "c", "d", 0, text + " note"));
        }
        theDlg.AnswerPage().ShowQuestion(0);
        theDlg.EditPage().ShowQuestion(0);
        WaitUntilMapped(theDlg.GetWxWindow());
        ASSERT_TRUE(
            WaitFor([] { return theDlg.AnswerPage().GetWxWindow()->GetScreenPosition().y > 0; }));
    }

    // Whether some of the control shows inside the main window's client area, on the screen.
    static bool InSight(wxWindow* pControl) {
        wxWindow* pMain = theDlg.GetWxWindow();
        const wxRect client(pMain->ClientToScreen(wxPoint(0, 0)), pMain->GetClientSize());
        return pControl->IsShownOnScreen() && client.Intersects(pControl->GetScreenRect());
    }

    static void SetCommentOpen(bool bOpen) {
        if (theDlg.IsCommentOpen() != bOpen) theDlg.OnCommand(ID_VIEW_COMMENT);
        PumpWindowEvents();
    }

    // The ids of the page's controls that the focus lands on, Tab after Tab, starting in the
    // number box; every landing place is also checked to be in sight.
    static std::vector<int> Walk(CDialog& page, int nTabs) {
        std::map<wxWindow*, int> ids;
        for (wxWindow* pChild : page.GetClientWindow()->GetChildren())
            ids[pChild] = pChild->GetId();
        const std::string start =
            "xdotool mousemove " + RealInput::AtCentre(page.GetControl(IDC_NUMBER)) + " click 1\n";
        EXPECT_EQ(RealInput::Run(start), 0);
        std::vector<int> landed;
        for (int i = 0; i < nTabs; ++i) {
            EXPECT_EQ(RealInput::Run("xdotool key Tab"), 0);
            wxWindow* pFocus = wxWindow::FindFocus();
            landed.push_back(ids.count(pFocus) ? ids[pFocus] : -1);
            EXPECT_TRUE(pFocus && InSight(pFocus)) << "Tab " << i + 1 << " went out of sight";
        }
        return landed;
    }
};

TEST_F(TabWalkTest, TabReachesTheTemplatesTabStopsAndNothingHidden) {
    struct Case {
        const char* what;
        bool bCommentOpen;
        std::set<int> reached;  // every one of these, and nothing else
    };
    const std::set<int> answerStops = {IDC_NUMBER, IDC_QUESTION, IDC_ANSWER,
                                       IDC_PREV,   IDC_NEXT,     IDC_MOVE};
    const std::vector<Case> cases = {
        // The comment box has no tab stop, open or not; the radio buttons have none either.
        {"answer page, comment area cut off", false, answerStops},
        {"answer page, comment area open", true, answerStops},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetCommentOpen(c.bCommentOpen);
        CDialog& page = theDlg.AnswerPage();
        const std::vector<int> landed = Walk(page, 2 * static_cast<int>(c.reached.size()));
        EXPECT_EQ(std::set<int>(landed.begin(), landed.end()), c.reached);
    }
}

TEST_F(TabWalkTest, TheEditPagesCommentBoxIsReachedOnlyWhileInSight) {
    theDlg.OnCommand(ID_MODE_EDIT);
    PumpWindowEvents();
    CDialog& page = theDlg.EditPage();
    for (bool bOpen : {false, true}) {
        SCOPED_TRACE(bOpen ? "comment area open" : "comment area cut off");
        SetCommentOpen(bOpen);
        const std::vector<int> landed = Walk(page, 24);
        const bool bReached = std::find(landed.begin(), landed.end(), IDC_COMMENT) != landed.end();
        EXPECT_EQ(bReached, bOpen);
    }
}

}  // namespace
