// The option dialog on the real main window: the values in force, OK, cancel, refusals, and the
// pushed look of the reopen check box.

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/settings.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <filesystem>
#include <string>

#include "WindowTest.h"
#include "platform/CButton.h"
#include "platform/CWinApp.h"
#include "res/Resources.h"

namespace {

// Works the option dialog as a user would and compares two sets of values: those the program uses,
// in theDlg.OptionsInForce(), and those the dialog's controls show. InForce and Shown write both
// in one form, so they can be checked against the same kind of string. LoadValues copies from the
// first to the second, and OK reads the controls back in order, stopping at the first box it
// refuses. Cancel copies nothing either way. Events are built by hand and sent to the controls, so
// the dialog's real handlers run without a mouse or keyboard.
class OptionDialog : public WindowTest {
protected:
    void TearDown() override {
        // OK may have turned saving on; this process's exit must write no settings file.
        theDlg.OptionsInForce().saveSettings = false;
        WindowTest::TearDown();
    }

    static COptionDlg& Dlg() { return theDlg.OptionDialog(); }

    static wxTextCtrl* Edit(int nID) { return dynamic_cast<wxTextCtrl*>(Dlg().GetControl(nID)); }
    static wxCheckBox* Check(int nID) { return dynamic_cast<wxCheckBox*>(Dlg().GetControl(nID)); }

    // ChangeValue sends no text event, unlike SetValue, so the dialog learns of the new text only
    // when it reads the box.
    static void Type(int nID, const char* text) { Edit(nID)->ChangeValue(text); }

    // A click as the toolkit reports it: the box toggles, then the dialog hears of it.
    static void Click(int nID) {
        // Setting a check box from code sends no event, so the click has to be made up by hand
        // afterwards. The box must be toggled first, because a handler that reads it expects the
        // new state.
        wxCheckBox* pBox = Check(nID);
        pBox->SetValue(!pBox->GetValue());
        wxCommandEvent event(wxEVT_CHECKBOX, nID);
        event.SetEventObject(pBox);
        event.SetInt(pBox->GetValue() ? 1 : 0);
        pBox->GetEventHandler()->ProcessEvent(event);
    }

    // ProcessEvent runs the handlers before it returns, so the effects of OK or Cancel can be
    // checked on the next line.
    static void Press(int nID) {
        wxWindow* pButton = Dlg().GetControl(nID);
        wxCommandEvent event(wxEVT_BUTTON, nID);
        event.SetEventObject(pButton);
        pButton->GetEventHandler()->ProcessEvent(event);
    }

    // The dialog given the values in force, as the main window gives them at start-up.
    static void LoadValuesInForce() { Dlg().LoadValues(theDlg.OptionsInForce()); }

    // Waits until the window is really on the screen, so that tests can ask for its position and
    // size straight away.
    static void Open() {
        theDlg.OnCommand(ID_VIEW_OPTION);
        WaitUntilMapped(Dlg().GetWxWindow());
    }

    // What the program uses, as one comparable line.
    static std::string InForce() {
        // Count, time limit, then one digit each for auto comment, save and reopen: "5/45/101"
        // means 5, 45, comment on, save off, reopen on. The weak-first option is not in the string
        // and needs a check of its own.
        return std::to_string(theDlg.OptionsInForce().testCount) + "/" +
               std::to_string(theDlg.OptionsInForce().timeLimit) + "/" +
               std::to_string(theDlg.OptionsInForce().autoComment) +
               std::to_string(theDlg.OptionsInForce().saveSettings) +
               std::to_string(theDlg.OptionsInForce().reopenFile);
    }

    // What the dialog shows, in the same form.
    static std::string Shown() {
        // The boxes are read as raw text, so this shows what was typed even when it is not a
        // number.
        return Edit(IDC_TEST_COUNT)->GetValue().utf8_string() + "/" +
               Edit(IDC_TIME_LIMIT)->GetValue().utf8_string() + "/" +
               std::to_string(Check(IDC_AUTO_COMMENT)->GetValue()) +
               std::to_string(Check(IDC_SAVE_SETTINGS)->GetValue()) +
               std::to_string(Check(IDC_REOPEN_FILE)->GetValue());
    }
};

}  // namespace

// --- The values in force ---------------------------------------------------------------------

TEST_F(OptionDialog, StartUpShowsTheValuesInForceHiddenWithTheReopenBoxLookingNormal) {
    EXPECT_FALSE(IsShown(Dlg()));
    EXPECT_EQ(InForce(), "10/30/000");
    EXPECT_EQ(Shown(), "10/30/000");
    EXPECT_FALSE(theDlg.OptionsInForce().weakFirst);
    EXPECT_FALSE(Check(IDC_WEAK_FIRST)->GetValue());
    // Saving is off here, and a click in that state would push the look; start-up alone must not.
    EXPECT_FALSE(Dlg().m_btnReopenFile.GetState());
}

TEST_F(OptionDialog, LoadValuesShowsEveryValueItIsGiven) {
    // The values go in the order count, time, auto comment, save, reopen, weak first. 4000000000
    // is above 2147483647, the largest signed 32-bit number, so a signed conversion on the way
    // would show.
    Dlg().LoadValues({4000000000u, 0, true, false, true, false});
    EXPECT_EQ(Shown(), "4000000000/0/101");
    // The dialog keeps the values in m_shown besides the controls, and loading must set both.
    EXPECT_EQ(Dlg().m_shown.testCount, 4000000000u);
    EXPECT_TRUE(Dlg().m_shown.reopenFile);
    EXPECT_FALSE(Check(IDC_WEAK_FIRST)->GetValue());
    // The second load turns auto comment and reopen off and weak first on, so a control that only
    // ever gets set would be caught.
    Dlg().LoadValues({1, 2, false, false, false, true});
    EXPECT_EQ(Shown(), "1/2/000");
    EXPECT_TRUE(Check(IDC_WEAK_FIRST)->GetValue());
    EXPECT_TRUE(Dlg().m_shown.weakFirst);
    // Only a click sets the look.
    EXPECT_FALSE(Dlg().m_btnReopenFile.GetState());
}

TEST_F(OptionDialog, OptionCommandShowsItAtTheClientSizeAsScreenPositionKeepingItsSize) {
    // Taken before the dialog is opened, to show that the move changes its position and not its
    // size.
    const CRect before = Dlg().GetPlacementRect();
    CRect client;
    theDlg.GetClientRect(&client);
    Open();
    EXPECT_TRUE(IsShown(Dlg()));
    const CRect shown = Dlg().GetPlacementRect();
    // The main window's client width and height serve as the dialog's left and top on the screen.
    // With the comment area closed, that is 530 and 403.
    EXPECT_EQ(shown.left, client.Width());
    EXPECT_EQ(shown.top, client.Height());
    EXPECT_EQ(shown.Width(), before.Width());
    EXPECT_EQ(shown.Height(), before.Height());
}

// The weak-first box: one row below the frame, in line with the boxes above it.
TEST_F(OptionDialog, WeakFirstSitsBelowTheFrameInLineWithTheUpperBoxes) {
    Open();
    // GetRect is relative to the parent, so these boxes and the frame can be compared without
    // screen positions.
    const wxRect weak = Check(IDC_WEAK_FIRST)->GetRect();
    const wxRect autoComment = Check(IDC_AUTO_COMMENT)->GetRect();
    const wxRect save = Check(IDC_SAVE_SETTINGS)->GetRect();
    // The frame around the reopen box, where it always was: the layer makes frames first.
    const wxRect frame = Dlg().GetClientWindow()->GetChildren().GetFirst()->GetData()->GetRect();
    // 31, 95, 135, 31 are left, top, width and height in dialog units, which the font turns into
    // pixels.
    const CRect was = MapDialogRect(DialogFont::ShellDlg8, 31, 95, 135, 31);
    EXPECT_EQ(frame, wxRect(was.left, was.top, was.Width(), was.Height()));
    EXPECT_EQ(weak.x, autoComment.x);
    EXPECT_EQ(weak.x, save.x);
    EXPECT_EQ(weak.GetSize(), autoComment.GetSize());
    // As far below the frame as the save box is below the comment box.
    EXPECT_EQ(weak.y - frame.GetBottom(), save.y - autoComment.GetBottom());
    // The window grows by that row and no more.
    const int nHeightBefore = MapDialogRect(DialogFont::ShellDlg8, 0, 0, 214, 140).Height();
    EXPECT_EQ(Dlg().GetClientWindow()->GetClientSize().y,
              nHeightBefore + weak.GetBottom() - frame.GetBottom());
}

// --- OK and cancel -----------------------------------------------------------------------------

TEST_F(OptionDialog, OkPutsEveryValueInForceAndHidesTheDialog) {
    struct Case {
        const char* count;
        const char* time;
        bool auto_, save, reopen, weak;
        const char* inForce;
    };
    // The edges of what is accepted: spaces around a number, zero in both boxes, and 4294967295,
    // the largest unsigned 32-bit value.
    const Case cases[] = {
        {"5", "45", true, true, true, false, "5/45/111"},
        {" 12 ", "1", false, false, true, true, "12/1/001"},
        {"0", "0", true, false, false, true, "0/0/100"},
        {"4294967295", "4294967295", false, true, false, false, "4294967295/4294967295/010"},
    };
    // The same dialog serves all cases, so each one sets every control and nothing is left over
    // from the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inForce);
        Open();
        Type(IDC_TEST_COUNT, c.count);
        Type(IDC_TIME_LIMIT, c.time);
        Check(IDC_AUTO_COMMENT)->SetValue(c.auto_);
        Check(IDC_SAVE_SETTINGS)->SetValue(c.save);
        Check(IDC_REOPEN_FILE)->SetValue(c.reopen);
        Check(IDC_WEAK_FIRST)->SetValue(c.weak);
        Press(IDOK);
        EXPECT_EQ(InForce(), c.inForce);
        EXPECT_EQ(theDlg.OptionsInForce().weakFirst, c.weak);
        EXPECT_FALSE(IsShown(Dlg()));
        // OK hides the window but does not destroy it; the next pass opens it again.
        EXPECT_TRUE(Dlg().IsCreated());
    }
    EXPECT_TRUE(TestHooks::MessageBoxes().empty()) << Messages();
}

TEST_F(OptionDialog, EnterInABoxPressesOk) {
    Open();
    Type(IDC_TIME_LIMIT, "20");
    // Enter arrives as an event from the text box and, being a command event, travels up from it
    // to the dialog.
    wxCommandEvent event(wxEVT_TEXT_ENTER, IDC_TIME_LIMIT);
    event.SetEventObject(Edit(IDC_TIME_LIMIT));
    Edit(IDC_TIME_LIMIT)->GetEventHandler()->ProcessEvent(event);
    EXPECT_EQ(theDlg.OptionsInForce().timeLimit, 20u);
    EXPECT_FALSE(IsShown(Dlg()));
}

TEST_F(OptionDialog, CancelTakesNothingAndTheNextOptionShowsWhatWasTyped) {
    // The lambdas capture nothing, so they convert to plain function pointers and the three ways
    // can share one table.
    const struct {
        const char* way;
        void (*cancel)();
    } ways[] = {
        {"button", [] { Press(IDCANCEL); }},
        {"close box", [] { Dlg().GetWxWindow()->Close(); }},
        {"Escape",
         [] {
             // The toolkit offers a key to the window as a char hook event before the focused
             // control gets it, so Escape is sent to the dialog itself.
             wxKeyEvent key(wxEVT_CHAR_HOOK);
             key.m_keyCode = WXK_ESCAPE;
             key.SetEventObject(Dlg().GetWxWindow());
             Dlg().GetWxWindow()->GetEventHandler()->ProcessEvent(key);
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        // The OK at the end of the previous pass left 5 in force. The count is put back here and
        // the two flags at the end of the loop, and loading then resets the controls.
        theDlg.OptionsInForce().testCount = 10;
        LoadValuesInForce();
        Open();
        Type(IDC_TEST_COUNT, "5");
        Click(IDC_AUTO_COMMENT);
        Click(IDC_WEAK_FIRST);
        way.cancel();
        PumpWindowEvents();
        EXPECT_FALSE(IsShown(Dlg()));
        EXPECT_EQ(InForce(), "10/30/000");
        EXPECT_FALSE(theDlg.OptionsInForce().weakFirst);

        Open();
        // Opening does not reload the values in force, so the 5 and the two clicked boxes survive
        // the cancel. OK then takes them, although nothing was typed anew.
        EXPECT_EQ(Shown(), "5/30/100");
        EXPECT_TRUE(Check(IDC_WEAK_FIRST)->GetValue());
        Press(IDOK);
        EXPECT_EQ(InForce(), "5/30/100");
        EXPECT_TRUE(theDlg.OptionsInForce().weakFirst);
        theDlg.OptionsInForce().autoComment = false;
        theDlg.OptionsInForce().weakFirst = false;
    }
    EXPECT_TRUE(TestHooks::MessageBoxes().empty()) << Messages();
}

// --- Refusals ----------------------------------------------------------------------------------

TEST_F(OptionDialog, RefusedBoxOnOkIsReportedTwiceKeepsTheDialogOpenAndTakesWhatCameBefore) {
    struct Case {
        const char* count;
        const char* time;
        int refusedBox;
        const char* inForce;  // auto comment is checked in the dialog each time
    };
    // OK takes the count, then the time, then the boxes. With "7" and "abc" the 7 is taken, the
    // time stays 30, and the checked auto comment box is never reached. 4294967296 is one more
    // than the largest value accepted.
    const Case cases[] = {
        // Nothing is read before the count box: nothing changes.
        {"abc", "45", IDC_TEST_COUNT, "10/30/000"},
        {"", "45", IDC_TEST_COUNT, "10/30/000"},
        {"-5", "45", IDC_TEST_COUNT, "10/30/000"},
        // The count is read before the time box, and taken.
        {"7", "abc", IDC_TIME_LIMIT, "7/30/000"},
        {"7", "4294967296", IDC_TIME_LIMIT, "7/30/000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.count) + " / " + c.time);
        // Only the count needs putting back: no case gets past the time box, so the time and the
        // flags never change.
        theDlg.OptionsInForce().testCount = 10;
        LoadValuesInForce();
        Open();
        // Cleared after opening, so that the count below covers this one press of OK.
        TestHooks::MessageBoxes().clear();
        Type(IDC_TEST_COUNT, c.count);
        Type(IDC_TIME_LIMIT, c.time);
        Check(IDC_AUTO_COMMENT)->SetValue(true);
        Press(IDOK);

        ASSERT_EQ(TestHooks::MessageBoxes().size(), 2u) << Messages();
        for (const auto& box : TestHooks::MessageBoxes())
            EXPECT_EQ(CodePage::ToUtf8(box.text), "正の整数を入力してください。");
        EXPECT_TRUE(IsShown(Dlg()));
        EXPECT_EQ(InForce(), c.inForce);
        long from = -1, to = -1;
        // The refused text is left fully selected, so typing replaces it. For the empty box both
        // ends are 0.
        Edit(c.refusedBox)->GetSelection(&from, &to);
        EXPECT_EQ(from, 0);
        EXPECT_EQ(to, Edit(c.refusedBox)->GetLastPosition());
    }
}

TEST_F(OptionDialog, OkAfterARefusalIsMendedTakesEverything) {
    Open();
    Type(IDC_TIME_LIMIT, "x");
    Press(IDOK);
    ASSERT_TRUE(IsShown(Dlg()));
    Type(IDC_TIME_LIMIT, "60");
    Check(IDC_SAVE_SETTINGS)->SetValue(true);
    Press(IDOK);
    EXPECT_EQ(InForce(), "10/60/010");
    EXPECT_FALSE(IsShown(Dlg()));
    // Both messages come from the first OK; the second adds none.
    EXPECT_EQ(TestHooks::MessageBoxes().size(), 2u) << Messages();
}

// --- The pushed look of the reopen box ----------------------------------------------------------

TEST_F(OptionDialog, UncheckingSaveGivesReopenThePushedLookAndCheckingGivesItBack) {
    // Saving starts switched on, so that the first click turns it off and the look can be seen to
    // change.
    theDlg.OptionsInForce().saveSettings = true;
    LoadValuesInForce();
    Open();
    wxWindow* pReopen = Check(IDC_REOPEN_FILE);
    const wxColour normalBack = pReopen->GetBackgroundColour();
    ASSERT_FALSE(Dlg().m_btnReopenFile.GetState());

    Click(IDC_SAVE_SETTINGS);
    EXPECT_TRUE(Dlg().m_btnReopenFile.GetState());
    EXPECT_EQ(pReopen->GetBackgroundColour(), wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT));
    EXPECT_EQ(pReopen->GetForegroundColour(),
              wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT));

    // The reopen box itself still works, and clicking it keeps the look while saving is off.
    Click(IDC_REOPEN_FILE);
    EXPECT_TRUE(Check(IDC_REOPEN_FILE)->GetValue());
    EXPECT_TRUE(Dlg().m_btnReopenFile.GetState());

    Click(IDC_SAVE_SETTINGS);
    EXPECT_FALSE(Dlg().m_btnReopenFile.GetState());
    // These say whether a colour was set on the control itself. False means it is back to its
    // defaults, not merely painted in a colour that looks the same.
    EXPECT_FALSE(pReopen->UseBackgroundColour());
    EXPECT_FALSE(pReopen->UseForegroundColour());
    EXPECT_EQ(pReopen->GetBackgroundColour(), normalBack);
    // Nothing is taken by a click.
    EXPECT_EQ(InForce(), "10/30/010");
    EXPECT_TRUE(TestHooks::MessageBoxes().empty()) << Messages();
}

TEST_F(OptionDialog, ReopenIsTakenUnchangedWithSavingOff) {
    Open();
    // Saving is off from the start, so a click on the reopen box is enough to push its look.
    Click(IDC_REOPEN_FILE);
    EXPECT_TRUE(Dlg().m_btnReopenFile.GetState()) << "saving is off";
    Press(IDOK);
    EXPECT_FALSE(theDlg.OptionsInForce().saveSettings);
    // The look is only a hint: reopen is put in force as checked, even with saving off.
    EXPECT_TRUE(theDlg.OptionsInForce().reopenFile);
}

TEST_F(OptionDialog, ClickWithARefusedCountBoxReportsItAndKeepsTheLook) {
    Open();
    Type(IDC_TEST_COUNT, "x");
    Click(IDC_SAVE_SETTINGS);
    // A click reports the refused box once, where OK reports it twice.
    ASSERT_EQ(TestHooks::MessageBoxes().size(), 1u);
    EXPECT_EQ(CodePage::ToUtf8(TestHooks::MessageBoxes()[0].text), "正の整数を入力してください。");
    // The read back stopped before the check boxes, so the look follows the old member (off).
    EXPECT_TRUE(Dlg().m_btnReopenFile.GetState());
}

TEST_F(OptionDialog, PushedLookGivesBackAControlsOwnColours) {
    wxWindow* pReopen = Check(IDC_REOPEN_FILE);
    pReopen->SetBackgroundColour(*wxGREEN);
    pReopen->SetForegroundColour(*wxBLUE);
    CButton button;
    // A second CButton on the control the dialog already uses. The pushed state belongs to the
    // CButton object, so this one starts out normal.
    button.Attach(pReopen);
    EXPECT_FALSE(button.GetState());
    // The first call must remember green and blue before it puts on the highlight colours. Were
    // the second call to store them again, it would store the highlight colours, and they would be
    // what comes back.
    button.SetState(TRUE);
    button.SetState(TRUE);  // twice must not forget the colours
    EXPECT_TRUE(button.GetState());
    button.SetState(FALSE);
    EXPECT_FALSE(button.GetState());
    EXPECT_EQ(pReopen->GetBackgroundColour(), *wxGREEN);
    EXPECT_EQ(pReopen->GetForegroundColour(), *wxBLUE);
}

TEST_F(OptionDialog, ButtonWithoutAControlHasNoLook) {
    CButton button;
    // With no control attached there is nothing to colour, so the call must do nothing and the
    // state must stay off.
    button.SetState(TRUE);
    EXPECT_FALSE(button.GetState());
}
