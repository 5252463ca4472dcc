// The option dialog under real pointer and keyboard input: the Tab order through the weak-first
// box, and its value taken by OK.

#include <wx/checkbox.h>

#include <string>

#include "RealInput.h"
#include "WindowTest.h"
#include "res/Resources.h"

namespace {

// Each test gets the dialog open and placed before its first input. Input goes out through xdotool
// and is handled later by the program's own event loop, so results are polled with WaitFor.
class OptionKeys : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        theDlg.OnCommand(ID_VIEW_OPTION);
        WaitUntilMapped(Dlg().GetWxWindow());
        // A mapped dialog may not have its place yet, and ClickOn aims at screen coordinates.
        ASSERT_TRUE(WaitFor([] { return Control(IDC_WEAK_FIRST)->GetScreenPosition().y > 0; }));
    }

    void TearDown() override {
        // OK may have turned saving on; this process's exit must write no settings file.
        theDlg.OptionsInForce().saveSettings = false;
        WindowTest::TearDown();
    }

    static COptionDlg& Dlg() { return theDlg.OptionDialog(); }
    static wxWindow* Control(int nID) { return Dlg().GetControl(nID); }
    // nID must name a wxCheckBox: for another control the cast gives null, which is dereferenced
    // here.
    static bool Checked(int nID) { return dynamic_cast<wxCheckBox*>(Control(nID))->GetValue(); }
    static bool Focused(int nID) { return wxWindow::FindFocus() == Control(nID); }

    // The coordinates are fixed when the string is built, so the dialog must not move before it
    // runs. The newline ends the command, so that two clicks can be joined into one script.
    static std::string ClickOn(int nID) {
        return "xdotool mousemove " + RealInput::AtCentre(Control(nID)) + " click 1\n";
    }
};

}  // namespace

TEST_F(OptionKeys, TabGoesFromReopenToWeakFirstAndOnToOk) {
    // A click gives the reopen box the focus (and checks it).
    ASSERT_EQ(RealInput::Run(ClickOn(IDC_REOPEN_FILE)), 0);
    // The Tab steps below count from this box, so the test stops if it lacks the focus.
    ASSERT_TRUE(WaitFor([] { return Focused(IDC_REOPEN_FILE); }));
    EXPECT_TRUE(Checked(IDC_REOPEN_FILE));

    ASSERT_EQ(RealInput::Run("xdotool key Tab"), 0);
    EXPECT_TRUE(WaitFor([] { return Focused(IDC_WEAK_FIRST); }));
    // Space toggles whichever box has the focus, so the check also proves where Tab landed.
    ASSERT_EQ(RealInput::Run("xdotool key space"), 0);
    EXPECT_TRUE(WaitFor([] { return Checked(IDC_WEAK_FIRST); }));
    EXPECT_FALSE(theDlg.OptionsInForce().weakFirst) << "nothing is taken before OK";

    ASSERT_EQ(RealInput::Run("xdotool key Tab"), 0);
    EXPECT_TRUE(WaitFor([] { return Focused(IDOK); }));
    ASSERT_EQ(RealInput::Run("xdotool key shift+Tab"), 0);
    EXPECT_TRUE(WaitFor([] { return Focused(IDC_WEAK_FIRST); }));
    ASSERT_EQ(RealInput::Run("xdotool key shift+Tab"), 0);
    EXPECT_TRUE(WaitFor([] { return Focused(IDC_REOPEN_FILE); }));

    ASSERT_EQ(RealInput::Run(ClickOn(IDOK)), 0);
    EXPECT_TRUE(WaitFor([] { return !IsShown(Dlg()); }));
    // Checked by Space above, and the reopen box by the first click; moving the focus changed
    // neither.
    EXPECT_TRUE(theDlg.OptionsInForce().weakFirst);
    EXPECT_TRUE(theDlg.OptionsInForce().reopenFile);
    EXPECT_TRUE(TestHooks::MessageBoxes().empty()) << Messages();
}

TEST_F(OptionKeys, ClickingWeakFirstTwiceAndOkLeavesItOff) {
    ASSERT_EQ(RealInput::Run(ClickOn(IDC_WEAK_FIRST)), 0);
    // Seen on before the second click, since an off box at the end could also mean that no click
    // arrived.
    EXPECT_TRUE(WaitFor([] { return Checked(IDC_WEAK_FIRST); }));
    ASSERT_EQ(RealInput::Run(ClickOn(IDC_WEAK_FIRST) + ClickOn(IDOK)), 0);
    EXPECT_TRUE(WaitFor([] { return !IsShown(Dlg()); }));
    EXPECT_FALSE(theDlg.OptionsInForce().weakFirst);
}
