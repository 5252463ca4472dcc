// The version dialog: the Version command's instance, its texts and help button, and the modal
// one from the right-click (system) menu.

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/stattext.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "WindowTest.h"
#include "platform/CWinApp.h"
#include "res/Resources.h"

namespace {

void Press(CDialog& dlg, int nID) {
    wxWindow* pButton = dlg.GetControl(nID);
    ASSERT_NE(pButton, nullptr);
    wxCommandEvent event(wxEVT_BUTTON, nID);
    event.SetEventObject(pButton);
    pButton->GetEventHandler()->ProcessEvent(event);
}

void PressIn(wxWindow* pDialog, int nID) {
    wxWindow* pButton = pDialog->FindWindow(nID);
    ASSERT_NE(pButton, nullptr);
    wxCommandEvent event(wxEVT_BUTTON, nID);
    event.SetEventObject(pButton);
    pButton->GetEventHandler()->ProcessEvent(event);
}

// The labels of a dialog's static texts, in the order they were made.
std::vector<std::string> StaticTexts(wxWindow* pDialog) {
    std::vector<std::string> texts;
    for (wxWindow* pChild : pDialog->GetChildren())
        if (auto* pStatic = dynamic_cast<wxStaticText*>(pChild))
            texts.push_back(pStatic->GetLabelText().utf8_string());
    return texts;
}

// The shown version dialog that is not the main window's own.
wxDialog* ModalAbout() {
    for (wxWindow* pWnd : wxTopLevelWindows) {
        auto* pDialog = dynamic_cast<wxDialog*>(pWnd);
        if (pDialog && pDialog != theDlg.AboutDialog().GetWxWindow() && pDialog->IsShown() &&
            pDialog->GetTitle().utf8_string() == "MERIXのﾊﾞｰｼﾞｮﾝ情報")
            return pDialog;
    }
    return nullptr;
}

// The title of the help page in the source tree.
std::string HelpPageTitle() {
    std::ifstream in(std::filesystem::path(MERIX_FIXTURES) / "../../src/res/help.htm");
    const std::string page{std::istreambuf_iterator<char>(in), {}};
    const size_t start = page.find("<title>") + 7;
    return page.substr(start, page.find("</title>") - start);
}

// What the Help command hands to the desktop, and the message it shows without a browser.
struct HelpOutcome {
    std::vector<CString> opened;
    std::vector<std::string> messages;
};
HelpOutcome Outcome() {
    HelpOutcome outcome{TestHooks::ShellOpens(), {}};
    for (const TestHooks::MessageBoxRecord& box : TestHooks::MessageBoxes())
        outcome.messages.push_back(CodePage::ToUtf8(box.text));
    TestHooks::ShellOpens().clear();
    TestHooks::MessageBoxes().clear();
    return outcome;
}
HelpOutcome HelpCommandOutcome() {
    theDlg.OnCommand(ID_HELP_PAGE);
    return Outcome();
}

class AboutDialog : public WindowTest {
protected:
    static CAboutDlg& Dlg() { return theDlg.AboutDialog(); }
};

}  // namespace

TEST_F(AboutDialog, IsCreatedHiddenWithItsTexts) {
    ASSERT_TRUE(Dlg().IsCreated());
    EXPECT_FALSE(IsShown(Dlg()));
    wxWindow* pWnd = Dlg().GetWxWindow();
    EXPECT_EQ(dynamic_cast<wxDialog*>(pWnd)->GetTitle().utf8_string(), "MERIXのﾊﾞｰｼﾞｮﾝ情報");
    const std::vector<std::string> texts = StaticTexts(Dlg().GetClientWindow());
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "MERIX Version 1.0");
    EXPECT_FALSE(texts[1].empty());
    // The button names the page it opens.
    const std::string title = HelpPageTitle();
    ASSERT_EQ(title, "MERIX ヘルプ");
    EXPECT_EQ(Dlg().GetControl(IDC_ABOUT_HELP)->GetLabel().utf8_string(), title);
}

TEST_F(AboutDialog, VersionCommandShowsItAtTheTopLeftOfTheScreen) {
    const CRect before = Dlg().GetPlacementRect();
    theDlg.OnCommand(ID_APP_ABOUT);
    WaitUntilMapped(Dlg().GetWxWindow());
    EXPECT_TRUE(IsShown(Dlg()));
    const CRect shown = Dlg().GetPlacementRect();
    EXPECT_EQ(shown.left, 10);
    EXPECT_EQ(shown.top, 30);
    EXPECT_EQ(shown.Width(), before.Width());
    EXPECT_EQ(shown.Height(), before.Height());
}

// The button does what the Help command does, with a browser and without one (then it says so),
// and the dialog stays open.
TEST_F(AboutDialog, HelpButtonOpensTheHelpPageAsTheHelpCommandDoes) {
    for (bool bNoBrowser : {false, true}) {
        SCOPED_TRACE(bNoBrowser ? "no browser" : "a browser");
        TestHooks::SetNoBrowser(bNoBrowser);
        const HelpOutcome help = HelpCommandOutcome();
        ASSERT_EQ(help.opened.size(), 1u);
        ASSERT_EQ(help.messages.size(), bNoBrowser ? 1u : 0u);
        theDlg.OnCommand(ID_APP_ABOUT);
        WaitUntilMapped(Dlg().GetWxWindow());
        Press(Dlg(), IDC_ABOUT_HELP);
        const HelpOutcome button = Outcome();
        EXPECT_EQ(button.opened, help.opened);
        EXPECT_EQ(button.messages, help.messages);
        EXPECT_TRUE(IsShown(Dlg()));
    }
}

TEST_F(AboutDialog, OkAndTheCloseBoxOnlyHideItUntilTheNextVersionCommand) {
    // A person answers only a window that is up.
    theDlg.OnCommand(ID_APP_ABOUT);
    WaitUntilMapped(Dlg().GetWxWindow());
    Press(Dlg(), IDOK);
    PumpWindowEvents();
    EXPECT_FALSE(IsShown(Dlg()));
    EXPECT_TRUE(Dlg().IsCreated());

    theDlg.OnCommand(ID_APP_ABOUT);
    WaitUntilMapped(Dlg().GetWxWindow());
    EXPECT_TRUE(IsShown(Dlg()));
    Dlg().GetWxWindow()->Close();
    PumpWindowEvents();
    EXPECT_FALSE(IsShown(Dlg()));
    EXPECT_TRUE(Dlg().IsCreated());

    theDlg.OnCommand(ID_APP_ABOUT);
    WaitUntilMapped(Dlg().GetWxWindow());
    EXPECT_TRUE(IsShown(Dlg()));
}

// The window system may report the map of a pop-up after the program has hidden it again.
TEST_F(AboutDialog, HiddenRightAfterBeingShownStaysHidden) {
    theDlg.OnCommand(ID_APP_ABOUT);
    Press(Dlg(), IDOK);
    for (int i = 0; i < 50; ++i) {
        PumpWindowEvents();
        wxMilliSleep(2);
    }
    EXPECT_FALSE(IsShown(Dlg()));
}

TEST_F(AboutDialog, SystemMenuItemRunsATemporaryModalDialogUntilOk) {
    struct Seen {
        bool found = false;
        bool mainEnabled = true;
        std::vector<std::string> texts;
        int tries = 0;
    } seen;
    std::function<void()> answer = [&] {
        wxDialog* pModal = ModalAbout();
        if (!pModal) {
            // Not up yet; give up rather than hang if it never comes.
            if (++seen.tries < 50)
                wxTheApp->CallAfter(answer);
            else if (wxEventLoopBase* pLoop = wxEventLoopBase::GetActive())
                pLoop->Exit();
            return;
        }
        seen.found = true;
        seen.mainEnabled = theDlg.GetWxWindow()->IsEnabled();
        seen.texts = StaticTexts(pModal);
        PressIn(pModal, IDC_ABOUT_HELP);
        PressIn(pModal, IDOK);
    };
    const HelpOutcome help = HelpCommandOutcome();
    wxTheApp->CallAfter(answer);
    static_cast<CWnd&>(theDlg).OnSysCommand(IDM_ABOUTBOX, 0);

    ASSERT_TRUE(seen.found);
    EXPECT_FALSE(seen.mainEnabled) << "the modal dialog leaves only itself usable";
    ASSERT_EQ(seen.texts.size(), 2u);
    EXPECT_EQ(seen.texts[0], "MERIX Version 1.0");
    EXPECT_EQ(TestHooks::ShellOpens(), help.opened);
    // Gone when the command returns; the Version command's instance is untouched.
    EXPECT_EQ(ModalAbout(), nullptr);
    EXPECT_TRUE(theDlg.GetWxWindow()->IsEnabled());
    EXPECT_TRUE(Dlg().IsCreated());
    EXPECT_FALSE(IsShown(Dlg()));
}
