// The main window under real pointer and keyboard input: where a wheel notch goes, the order of
// a number box's lost focus and the click that took it, and one refusal per refused number.

#include <gtk/gtk.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <ostream>
#include <string>
#include <vector>

#include "RealInput.h"
#include "WindowTest.h"
#include "platform/MessageBox.h"
#include "res/Resources.h"

namespace {

class RealInputTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // Question n has the text "Qn", choices "Qna" to "Qnd", the correct choice A, except
        // question 3, whose correct choice is B.
        for (int n = 1; n <= 10; ++n) {
            CString text;
            text.Format("Q%d", n);
            theApp.AddQuestion(new CQuestion(text, text + "a", text + "b", text + "c", text + "d",
                                             n == 3 ? 1 : 0, text + " note"));
        }
        theDlg.AnswerPage().ShowQuestion(0);
        theDlg.EditPage().ShowQuestion(0);
        WaitUntilMapped(theDlg.GetWxWindow());
        ASSERT_TRUE(WaitFor([] { return Page().GetWxWindow()->GetScreenPosition().y > 0; }));
    }

    static CAnswerPage& Page() { return theDlg.AnswerPage(); }
    static wxWindow* Control(CDialog& dlg, int nID) { return dlg.GetControl(nID); }
    static wxTextCtrl* Text(CDialog& dlg, int nID) {
        return dynamic_cast<wxTextCtrl*>(dlg.GetControl(nID));
    }

    // Clicks into the page's number box, replaces its text by typing and then does `then`.
    static std::string TypeIntoNumberBox(CDialog& page, const std::string& typed) {
        return "xdotool mousemove " + RealInput::AtCentre(Control(page, IDC_NUMBER)) +
               " click 1 key ctrl+a type '" + typed + "'\n";
    }
    static std::string ClickOn(CDialog& page, int nID) {
        return "xdotool mousemove " + RealInput::AtCentre(Control(page, nID)) + " click 1\n";
    }
};

// --- The wheel ---------------------------------------------------------------------------------

TEST_F(RealInputTest, OneWheelNotchWhereNothingScrollsMovesOneQuestion) {
    struct Place {
        const char* what;
        wxWindow* pWnd;
        wxPoint at;
    };
    const std::vector<Place> places = {
        {"page background", Page().GetWxWindow(), wxPoint(20, 220)},
        {"toolbar beside its buttons", theDlg.ToolBar().GetWxWindow(), wxPoint(400, 8)},
        {"client area left of the page", theDlg.GetClientWindow(), wxPoint(4, 200)},
        {"a button", Control(Page(), IDC_ANSWER), wxPoint(5, 5)},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.what);
        const unsigned nBefore = Page().m_nIndex;
        // Button 5 turns the wheel one notch towards the user: the next question.
        ASSERT_EQ(RealInput::Run("xdotool mousemove " +
                                 RealInput::At(place.pWnd, place.at.x, place.at.y) + " click 5"),
                  0);
        EXPECT_EQ(Page().m_nIndex, nBefore + 1);
        ASSERT_EQ(RealInput::Run("xdotool click 5 click 5 click 4"), 0);
        EXPECT_EQ(Page().m_nIndex, nBefore + 2) << "two on, one back";
    }
    EXPECT_TRUE(TestHooks::MessageBoxes().empty()) << Messages();
}

TEST_F(RealInputTest, WheelOverAQuestionBoxThatScrollsScrollsTheBoxOnly) {
    CString longText("Q");
    for (int i = 0; i < 40; ++i) longText += " line\r\n";
    theApp.InsertQuestion(0, new CQuestion(longText, "A", "B", "C", "D", 0, "")),
        theApp.RemoveQuestion(1);
    Page().ShowQuestion(0);
    wxWindow* pBox = Control(Page(), IDC_QUESTION);
    GtkAdjustment* pScroll =
        gtk_scrolled_window_get_vadjustment(GTK_SCROLLED_WINDOW(pBox->GetHandle()));
    ASSERT_TRUE(WaitFor(
        [&] { return gtk_adjustment_get_upper(pScroll) > gtk_adjustment_get_page_size(pScroll); }));
    ASSERT_EQ(RealInput::Run("xdotool mousemove " + RealInput::AtCentre(pBox) + " click 5"), 0);
    EXPECT_TRUE(WaitFor([&] { return gtk_adjustment_get_value(pScroll) > 0; }));
    EXPECT_EQ(Page().m_nIndex, 0u);
}

TEST_F(RealInputTest, TwoNotchesAtOnceMoveNothing) {
    // Real input never turns two notches in one event, so this one is made by hand.
    Page().ShowQuestion(4);
    for (int rotation : {240, -240}) {
        wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
        wheel.m_wheelRotation = rotation;
        wheel.m_wheelDelta = 120;
        wheel.SetEventObject(Page().GetWxWindow());
        Page().GetWxWindow()->GetEventHandler()->ProcessEvent(wheel);
        EXPECT_EQ(Page().m_nIndex, 4u);
    }
}

// --- Lost focus before the click -----------------------------------------------------------

TEST_F(RealInputTest, TypedNumberIsTakenBeforeTheClickedButtonActs) {
    // NEXT from the typed question.
    ASSERT_EQ(RealInput::Run(TypeIntoNumberBox(Page(), "5") + ClickOn(Page(), IDC_NEXT)), 0);
    EXPECT_EQ(Page().m_nIndex, 5u);
    EXPECT_EQ(ShownText(Page(), IDC_NUMBER), "6");

    // ANSWER judges the typed question: B is right for question 3 only.
    dynamic_cast<wxRadioButton*>(Control(Page(), IDC_RADIO_B))->SetValue(true);
    ASSERT_EQ(RealInput::Run(TypeIntoNumberBox(Page(), "3") + ClickOn(Page(), IDC_ANSWER)), 0);
    EXPECT_TRUE(TestHooks::MessageBoxes().empty()) << Messages();
    EXPECT_EQ(Page().m_nIndex, 3u) << "question 3 judged right, question 4 shown";

    // Clear empties the question that was jumped to.
    theDlg.OnCommand(ID_MODE_EDIT);
    CEditPage& edit = theDlg.EditPage();
    WaitUntilMapped(theDlg.GetWxWindow());
    ASSERT_TRUE(WaitFor([&] { return Control(edit, IDC_NUMBER)->IsShownOnScreen(); }));
    ASSERT_EQ(RealInput::Run(TypeIntoNumberBox(edit, "7") + ClickOn(edit, IDC_CLEAR)), 0);
    EXPECT_EQ(edit.m_nIndex, 6u);
    EXPECT_EQ(ShownText(edit, IDC_NUMBER), "7");
    EXPECT_EQ(ShownText(edit, IDC_EDIT_QUESTION), "");
    EXPECT_EQ(ShownText(edit, IDC_EDIT_CHOICE_A), "");
    EXPECT_TRUE(TestHooks::MessageBoxes().empty()) << Messages();
}

// --- One refusal per action ----------------------------------------------------------------

struct RefusalCase {
    const char* name;
    bool bEditPage;
    const char* typed;
    const char* leave;  // how the number is handed over: Enter, Tab, or a click on Move
    const char* message;
    const char* shown;  // what the box shows after the jump that follows the refusal
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class Refusal : public RealInputTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusal, ShowsOneBoxAndGivesTheFocusBackWithTheTextSelected) {
    const RefusalCase& c = GetParam();
    if (c.bEditPage) theDlg.OnCommand(ID_MODE_EDIT);
    CDialog& page = c.bEditPage ? static_cast<CDialog&>(theDlg.EditPage()) : Page();
    ASSERT_TRUE(WaitFor([&] { return Control(page, IDC_NUMBER)->IsShownOnScreen(); }));
    TestHooks::SetRealMessageBoxes(true);
    const std::string leave = std::string(c.leave) == "Move"
                                  ? ClickOn(page, IDC_MOVE)
                                  : "xdotool key " + std::string(c.leave) + "\n";
    const std::string caption = AfxGetAppName().str();
    ASSERT_EQ(RealInput::Run(TypeIntoNumberBox(page, c.typed) + leave +
                             RealInput::CloseMessageBoxes(caption)),
              0);
    ASSERT_EQ(TestHooks::MessageBoxes().size(), 1u) << Messages();
    EXPECT_EQ(CodePage::ToUtf8(TestHooks::MessageBoxes()[0].text), c.message);
    wxTextCtrl* pBox = Text(page, IDC_NUMBER);
    EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == pBox; }));
    EXPECT_EQ(pBox->GetValue(), c.shown);
    EXPECT_EQ(pBox->GetStringSelection(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    NumberBoxes, Refusal,
    ::testing::Values(
        RefusalCase{"AnswerPageEnter", false, "xyz", "Return", "正の整数を入力してください。", "1"},
        RefusalCase{"AnswerPageTab", false, "xyz", "Tab", "正の整数を入力してください。", "1"},
        RefusalCase{"AnswerPageMove", false, "xyz", "Move", "正の整数を入力してください。", "1"},
        RefusalCase{"EditPageEnter", true, "abc", "Return", "正の整数を入力してください。", "1"},
        RefusalCase{"EditPageTooLarge", true, "10001", "Return",
                    "0 から 10000 までの整数を入力してください。", "10"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
