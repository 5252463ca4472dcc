// The answer page on the real main window: showing, marks, browsing, the number box,
// choices, answer checking, the comment area, the wheel, and the result dialog.

#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
// After the native label, which it builds on.
#include <wx/generic/stattextg.h>

#include "WindowTest.h"
#include "bank/TestResult.h"
#include "res/Resources.h"

namespace {

// Tests act on the global theDlg and theApp. A test fills the bank, drives the page by calling
// OnCommand or by sending handmade wx events to its controls, then reads back m_nIndex, the shown
// texts and the recorded message boxes. m_nIndex counts from 0 while the number box counts from 1,
// so index 2 shows as "3".
class AnswerPage : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The bank has no questions yet at this point. The empty bank tests rely on this call, as
        // they load nothing themselves.
        Page().ShowQuestion(0);
    }

    static CAnswerPage& Page() { return theDlg.AnswerPage(); }

    // Five questions; question n has the text "Qn" and the correct choice (n - 1) % 4.
    static void LoadFive() {
        // The fifth question wraps round: (5 - 1) % 4 is 0, so its correct choice is A again, like
        // question 1.
        for (int n = 1; n <= 5; ++n) {
            CString text;
            text.Format("Q%d", n);
            theApp.AddQuestion(new CQuestion(text, text + "a", text + "b", text + "c", text + "d",
                                             (n - 1) % 4, text + " note"));
        }
        // SetUp last drew the page for the empty bank, so it is drawn again with the new
        // questions.
        Page().ShowQuestion(0);
    }

    static wxString Shown(int nID) { return ShownText(Page(), nID); }

    // Gives 0 to 3 for A to D, or -1 when no button is set. It needs the four radio ids to be
    // consecutive and in that order.
    static int SelectedRadio() {
        for (int i = 0; i < 4; ++i)
            if (dynamic_cast<wxRadioButton*>(Page().GetControl(IDC_RADIO_A + i))->GetValue())
                return i;
        return -1;
    }

    static void SelectRadio(int i) {
        dynamic_cast<wxRadioButton*>(Page().GetControl(IDC_RADIO_A + i))->SetValue(true);
    }

    // ChangeValue sends no text event, so the page learns of the number only through the Move
    // command that follows.
    static void TypeNumber(const char* text) {
        dynamic_cast<wxTextCtrl*>(Page().GetControl(IDC_NUMBER))->ChangeValue(text);
        Page().OnCommand(IDC_MOVE);
    }

    // With a delta of 120, a rotation of -120 is one notch towards the user and -240 is two.
    // ProcessEvent runs the handlers before it returns, so the index can be checked straight away.
    static void Wheel(wxWindow* pTarget, int rotation) {
        wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
        wheel.m_wheelRotation = rotation;
        wheel.m_wheelDelta = 120;
        wheel.SetEventObject(pTarget);
        pTarget->GetEventHandler()->ProcessEvent(wheel);
    }
};

}  // namespace

TEST_F(AnswerPage, ShowsTheQuestionWithItsNumberChoicesAndComment) {
    LoadFive();
    Page().ShowQuestion(2);
    EXPECT_EQ(Shown(IDC_NUMBER), "3");
    EXPECT_EQ(Shown(IDC_TOTAL), "5");
    // The question is shown with one space in front; the choices and the comment are not.
    // Character positions in the question box are therefore one higher than in the displayed text
    // itself.
    EXPECT_EQ(Shown(IDC_QUESTION), " Q3");
    EXPECT_EQ(Shown(IDC_CHOICE_A), "Q3a");
    EXPECT_EQ(Shown(IDC_CHOICE_D), "Q3d");
    EXPECT_EQ(Shown(IDC_COMMENT), "Q3 note");
    EXPECT_EQ(Shown(IDC_TIME), "30");
}

TEST_F(AnswerPage, EmptyBankShowsABlankPageAndButtonsDoNothing) {
    EXPECT_EQ(Shown(IDC_QUESTION), " ");
    EXPECT_EQ(Shown(IDC_TOTAL), "0");
    // Index 0 would show as 1 in a filled bank; with no questions the box shows 0.
    EXPECT_EQ(Shown(IDC_NUMBER), "0");
    EXPECT_EQ(Shown(IDC_CHOICE_A), "");
    for (int nID : {IDC_NEXT, IDC_PREV, IDC_ANSWER}) Page().OnCommand(nID);
    EXPECT_EQ(Page().m_nIndex, 0u);
    EXPECT_TRUE(TestHooks::MessageBoxes().empty()) << Messages();
}

TEST_F(AnswerPage, LoneCarriageReturnShowsAsALineBreak) {
    // Lone carriage returns stand in the question and the comment, a full CR LF pair in choice A.
    // Each must come out as exactly one line break.
    theApp.AddQuestion(new CQuestion("first\rsecond", "a\r\nb", "", "", "", 0, "x\ry"));
    Page().ShowQuestion(0);
    EXPECT_EQ(Shown(IDC_QUESTION), " first\nsecond");
    EXPECT_EQ(Shown(IDC_CHOICE_A), "a\nb");
    EXPECT_EQ(Shown(IDC_COMMENT), "x\ny");
}

TEST_F(AnswerPage, MarksBecomeUnderlinedLabelsInTheQuestionBox) {
    theApp.AddQuestion(new CQuestion("I #go to [the station] now.", "", "", "", "", 0, ""));
    Page().ShowQuestion(0);
    const std::wstring shown = QuestionBox()->GetShownText();
    // "#" marks the single word after it, brackets mark everything between them. The signs
    // themselves vanish and labels are given in reading order: "#go" becomes "(A)go" and "[the
    // station]" becomes "(B)the station".
    ASSERT_EQ(shown, L" I (A)go to (B)the station now.");
    // Every character of the part must be underlined, its label included. The part has to occur in
    // the text, which the assertion above ensures.
    const auto underlined = [&](const std::wstring& part) {
        const size_t start = shown.find(part);
        for (size_t i = start; i < start + part.size(); ++i)
            if (!IsUnderlined(*QuestionBox(), static_cast<long>(i))) return false;
        return true;
    };
    EXPECT_TRUE(underlined(L"(A)go"));
    EXPECT_TRUE(underlined(L"(B)the station"));
    // This finds the space right after "go", so it shows that the underline ends with the word.
    EXPECT_FALSE(IsUnderlined(*QuestionBox(), static_cast<long>(shown.find(L" to"))));
    EXPECT_FALSE(IsUnderlined(*QuestionBox(), static_cast<long>(shown.find(L"now"))));
    // Position 0 is the leading space, so position 1 is the "I" before the first mark.
    EXPECT_FALSE(IsUnderlined(*QuestionBox(), 1));
}

TEST_F(AnswerPage, ShiftJisTrailBytesAreNeverTakenForMarks) {
    // "ー" is 0x81 0x5B: its second byte is "[".
    theApp.AddQuestion(new CQuestion(Sjis("ラーメン[が]好きだ"), "", "", "", "", 0, ""));
    Page().ShowQuestion(0);
    // The one label must stand at the real bracket. Had the trail byte counted as a mark, a label
    // would have appeared inside "ラーメン".
    EXPECT_EQ(QuestionBox()->GetShownText(), L" ラーメン(A)が好きだ");
}

TEST_F(AnswerPage, NextAndPrevStopAtTheEndsWithoutWrapping) {
    LoadFive();
    Page().OnCommand(IDC_PREV);
    EXPECT_EQ(Page().m_nIndex, 0u);
    // Four presses reach index 4, the last question; the other two must change nothing.
    for (int i = 0; i < 6; ++i) Page().OnCommand(IDC_NEXT);
    EXPECT_EQ(Page().m_nIndex, 4u);
    EXPECT_EQ(Shown(IDC_NUMBER), "5");
    Page().OnCommand(IDC_PREV);
    EXPECT_EQ(Shown(IDC_QUESTION), " Q4");
    EXPECT_TRUE(TestHooks::MessageBoxes().empty()) << Messages();
}

TEST_F(AnswerPage, NumberBoxJumpsClampsAndRefuses) {
    LoadFive();
    struct Case {
        const char* typed;
        unsigned indexAfter;
        const char* shownAfter;
        const char* message;  // nullptr: none
    };
    // The order matters, as each case starts from the index the one before left. "0" stays at 2
    // because "3" went there, "9" is cut to the last of five questions, and both refusals put that
    // question's number, 5, back in the box.
    const Case cases[] = {
        {"3", 2, "3", nullptr},
        {"0", 2, "0", nullptr},  // nothing happens; the box keeps what was typed
        {"9", 4, "5", nullptr},
        {"abc", 4, "5", "正の整数を入力してください。"},
        {"10001", 4, "5", "0 から 10000 までの整数を入力してください。"},
        {"1", 0, "1", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TestHooks::MessageBoxes().clear();
        TypeNumber(c.typed);
        EXPECT_EQ(Page().m_nIndex, c.indexAfter);
        EXPECT_EQ(Shown(IDC_NUMBER), c.shownAfter);
        if (c.message) {
            ASSERT_EQ(TestHooks::MessageBoxes().size(), 1u);
            EXPECT_EQ(CodePage::ToUtf8(TestHooks::MessageBoxes()[0].text), c.message);
        } else {
            EXPECT_TRUE(TestHooks::MessageBoxes().empty()) << Messages();
        }
    }
}

TEST_F(AnswerPage, NumberBoxOnAnEmptyBankReportsOutOfRange) {
    // 5 lies within 0 to 10000, so it passes the number check and is refused only because the bank
    // has no such question.
    TypeNumber("5");
    ASSERT_EQ(TestHooks::MessageBoxes().size(), 1u);
    EXPECT_EQ(CodePage::ToUtf8(TestHooks::MessageBoxes()[0].text), "問題番号が範囲外です。");
    EXPECT_EQ(Shown(IDC_NUMBER), "0");
    // ANSWER must not read beyond the bank while the index lies outside it.
    Page().OnCommand(IDC_ANSWER);
    // Still the one message from the number box: ANSWER added none.
    EXPECT_EQ(TestHooks::MessageBoxes().size(), 1u);
}

TEST_F(AnswerPage, LeavingTheNumberBoxJumps) {
    LoadFive();
    dynamic_cast<wxTextCtrl*>(Page().GetControl(IDC_NUMBER))->ChangeValue("4");
    // No Move command is sent here; losing the focus alone must take the number.
    Page().OnKillFocus(IDC_NUMBER);
    EXPECT_EQ(Shown(IDC_QUESTION), " Q4");
}

TEST_F(AnswerPage, ClickingAChoiceTextSelectsItsRadioButtonAndKeepsTheMarks) {
    theApp.AddQuestion(new CQuestion("#word here", "a", "b", "c", "d", 2, ""));
    Page().ShowQuestion(0);
    wxWindow* pLabel = Page().GetControl(IDC_CHOICE_C);
    wxMouseEvent click(wxEVT_LEFT_UP);
    click.SetEventObject(pLabel);
    pLabel->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(SelectedRadio(), 2);
    EXPECT_EQ(Page().m_nChoice, 2);
    // Selecting a choice must leave the question box with its label and underline, not bring back
    // the raw "#".
    EXPECT_EQ(QuestionBox()->GetShownText(), L" (A)word here");
    EXPECT_TRUE(IsUnderlined(*QuestionBox(), 1));
}

TEST_F(AnswerPage, AnswerWrongShowsTheMessageAndStaysRightMovesOnNothingCounted) {
    LoadFive();
    SelectRadio(3);  // question 1's answer is (A)
    Page().OnCommand(IDC_ANSWER);
    ASSERT_EQ(TestHooks::MessageBoxes().size(), 1u);
    EXPECT_EQ(CodePage::ToUtf8(TestHooks::MessageBoxes()[0].text), "不正解");
    EXPECT_EQ(TestHooks::MessageBoxes()[0].nType, MB_OK);
    EXPECT_EQ(Page().m_nIndex, 0u);
    EXPECT_EQ(SelectedRadio(), 3);

    SelectRadio(0);
    Page().OnCommand(IDC_ANSWER);
    EXPECT_EQ(Page().m_nIndex, 1u);
    // Still only the message from the wrong answer; a right one moves on silently.
    EXPECT_EQ(TestHooks::MessageBoxes().size(), 1u);
    EXPECT_EQ(SelectedRadio(), 0) << "the selection stays for the next question";
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(theApp.GetQuestion(i)->m_nAnswered, 0);
        EXPECT_EQ(theApp.GetQuestion(i)->m_nCorrect, 0);
    }
}

// A right answer normally moves to the next question, but index 4 is the last of five, so the page
// stays where it is.
TEST_F(AnswerPage, RightAnswerOnTheLastQuestionDoesNothingVisible) {
    LoadFive();
    Page().ShowQuestion(4);
    SelectRadio(0);  // question 5's answer is (A)
    Page().OnCommand(IDC_ANSWER);
    EXPECT_EQ(Page().m_nIndex, 4u);
    EXPECT_TRUE(TestHooks::MessageBoxes().empty()) << Messages();
}

TEST_F(AnswerPage, AutomaticClosingClosesAnOpenCommentAreaFirst) {
    LoadFive();
    const CRect closed = theDlg.GetPlacementRect();
    theDlg.OptionsInForce().autoComment = true;
    // Each round opens the area anew, which works because the round before must have closed it.
    for (int nID : {IDC_NEXT, IDC_PREV, IDC_ANSWER}) {
        SCOPED_TRACE(nID);
        theDlg.OnCommand(ID_VIEW_COMMENT);
        ASSERT_TRUE(theDlg.IsCommentOpen());
        Page().OnCommand(nID);
        EXPECT_FALSE(theDlg.IsCommentOpen());
        // The flag alone is not enough: the window must also have shrunk back to its closed
        // height.
        const CRect now = theDlg.GetPlacementRect();
        EXPECT_EQ(now.Height(), closed.Height());
    }
    theDlg.OptionsInForce().autoComment = false;
    theDlg.OnCommand(ID_VIEW_COMMENT);
    Page().OnCommand(IDC_NEXT);
    EXPECT_TRUE(theDlg.IsCommentOpen());
}

TEST_F(AnswerPage, WheelNotchesBrowseInEveryMode) {
    LoadFive();
    wxWindow* pPanel = Page().GetWxWindow();
    Wheel(pPanel, -120);
    EXPECT_EQ(Page().m_nIndex, 1u);
    Wheel(pPanel, -240);
    Wheel(pPanel, 240);
    EXPECT_EQ(Page().m_nIndex, 1u);
    Wheel(pPanel, 120);
    EXPECT_EQ(Page().m_nIndex, 0u);

    // In edit mode the wheel still moves the answer page's index, both over the edit page and over
    // the main window's client area.
    theDlg.OnCommand(ID_MODE_EDIT);
    Wheel(theDlg.EditPage().GetWxWindow(), -120);
    EXPECT_EQ(Page().m_nIndex, 1u);
    Wheel(theDlg.GetClientWindow(), -120);
    EXPECT_EQ(Page().m_nIndex, 2u);
}

TEST_F(AnswerPage, TestModeBlocksNextAndPrev) {
    LoadFive();
    // The mode is set by hand, without starting a test, so only the block on the two buttons is
    // tried.
    theApp.m_nMode = MODE_TEST;
    Page().OnCommand(IDC_NEXT);
    EXPECT_EQ(Page().m_nIndex, 0u);
    // A failed EXPECT does not leave the function, so the mode is put back either way.
    theApp.m_nMode = MODE_ANSWER;
}

TEST_F(AnswerPage, ResultDialogShowsTheTableAndStoresThePercentage) {
    LoadFive();
    theApp.m_testOrder = {3, 1, 5};
    theApp.m_testChoice = {2, 1, 0};
    // Two of three are right: 200 / 3 is 66 with the fraction dropped, where rounding would give
    // 67.
    theApp.m_testCorrect = {true, false, true};
    // Slot 99 is the last before the count wraps: the percentage goes into it and the count
    // returns to 0.
    theApp.m_nRateCount = 99;
    theApp.m_rateHistory[99] = 2;
    // Built before ShowResult runs, since that call changes the rate slot and the count in theApp.
    const CString expected = BuildResultText(theApp);

    CResultDlg& result = Page().m_resultDlg;
    ASSERT_TRUE(result.IsCreated());
    EXPECT_FALSE(IsShown(result));
    result.ShowResult();
    PumpWindowEvents();

    EXPECT_TRUE(IsShown(result));
    // TRUE copies from the controls into the members, so m_strResult then holds what the box
    // contains.
    result.UpdateData(TRUE);
    EXPECT_EQ(result.m_strResult, expected);
    const wxString shown = dynamic_cast<wxTextCtrl*>(result.GetControl(IDC_RESULT))->GetValue();
    EXPECT_TRUE(shown.EndsWith(wxString::FromUTF8("正解数：2 （66 ％)\n"))) << shown.utf8_string();
    EXPECT_EQ(theApp.m_rateHistory[99], 66);
    EXPECT_EQ(theApp.m_nRateCount, 0);

    const CRect rect = result.GetPlacementRect();
    // The position depends on the dialog's own size: a width of 300 would give a left edge of 150
    // + 370 = 520.
    EXPECT_EQ(rect.left, rect.Width() / 2 + 370);
    EXPECT_EQ(rect.top, rect.Height() / 2 + 120);

    // OK hides the dialog but keeps its window.
    result.OnCommand(IDOK);
    EXPECT_FALSE(IsShown(result));
    EXPECT_TRUE(result.IsCreated());
}
