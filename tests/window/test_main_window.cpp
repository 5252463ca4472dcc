// The main window as it comes up and goes down: caption, menu, toolbar, height, shutdown.

#include <wx/app.h>
#include <wx/menu.h>
#include <wx/toolbar.h>

#include <memory>

#include "WindowTest.h"
#include "platform/CMenu.h"
#include "platform/CommandIds.h"
#include "res/Resources.h"

using MainWindow = WindowTest;

namespace {
// Checks the real widgets behind the global theDlg, and the state in theApp, against tables of
// expected ids, texts and pixel positions. The MainWindow tests work on a window that already
// stands when their body starts. The MainWindowRun tests hold back its creation, so that
// InitInstance makes the window, runs the program and takes everything down again. That call
// returns only when the run is over, so whatever must happen during the run is queued with
// CallAfter beforehand.
constexpr int kTemplateClientWidth = 530;   // 303 units of 7 / 4: room for 10 + 509
// 385 * 12 / 8 is 577.5, rounded up to 578. This is the height with the comment area; at start-up
// the client area is 175 less, 403.
constexpr int kTemplateClientHeight = 578;  // 385 units of 12 / 8
}  // namespace

TEST_F(MainWindow, ComesUpInAnswerModeWithCaptionAndCommentAreaCutOff) {
    EXPECT_EQ(WindowText(theDlg), CString("MERIX"));
    CRect client;
    theDlg.GetClientRect(&client);
    EXPECT_EQ(client.Width(), kTemplateClientWidth);
    EXPECT_EQ(client.Height(), kTemplateClientHeight - 175);
    EXPECT_FALSE(theDlg.IsCommentOpen());
    EXPECT_EQ(theApp.m_nMode, MODE_ANSWER);
    EXPECT_TRUE(IsShown(theDlg.AnswerPage()));
    EXPECT_FALSE(IsShown(theDlg.EditPage()));
    // Compared for equality, not masked: any further state bit on the item would fail the check
    // too.
    EXPECT_EQ(theDlg.GetMenu()->GetMenuState(ID_MODE_ANSWER, MF_BYCOMMAND), MF_CHECKED);
    EXPECT_EQ(theDlg.OptionsInForce().testCount, 10u);
    EXPECT_EQ(theDlg.OptionsInForce().timeLimit, 30u);
    EXPECT_TRUE(TestHooks::MessageBoxes().empty()) << Messages();

    CRect page;
    theDlg.AnswerPage().GetWindowRect(&page);
    // Subtracting the client area's screen position makes the offsets independent of where the
    // window was placed on the screen.
    const wxPoint origin = theDlg.GetClientWindow()->GetScreenPosition();
    EXPECT_EQ(page.left - origin.x, 10);
    EXPECT_EQ(page.top - origin.y, 30);
}

TEST_F(MainWindow, MenuHasFourPopupsWithTheirItemsInOrder) {
    struct Item {
        int nId;
        const char* text;
        // Items without a shortcut leave this empty, which matches the empty wxString used below
        // when an item has no accelerator.
        const char* accel = "";  // the shortcut key as the menu shows it
    };
    const std::vector<std::pair<const char*, std::vector<Item>>> expected = {
        {"File",
         {{ID_FILE_NEW_BANK, "New", "Ctrl+N"},
          {ID_FILE_OPEN, "Open", "Ctrl+O"},
          {ID_FILE_SAVE, "Save", "Ctrl+S"},
          {ID_FILE_EXIT, "Exit", "Ctrl+Q"}}},
        {"Mode", {{ID_MODE_ANSWER, "Answer"}, {ID_MODE_EDIT, "Edit"}, {ID_MODE_TEST, "Test"}}},
        {"View",
         {{ID_VIEW_COMMENT, "Comment"},
          {ID_VIEW_GRAPH, "Graph"},
          {ID_VIEW_OPTION, "Option"},
          {ID_VIEW_MISSED, "Missed"}}},
        {"About", {{ID_HELP_PAGE, "Help", "F1"}, {ID_APP_ABOUT, "Version"}}},
    };
    wxMenuBar* pBar = theDlg.GetMenu()->GetWxMenuBar();
    // The counts are asserted, not just expected, because the loops index the table and the menu
    // with the same numbers; a mismatch would read past the end of one of them.
    ASSERT_EQ(pBar->GetMenuCount(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(pBar->GetMenuLabelText(i), expected[i].first);
        const wxMenuItemList& items = pBar->GetMenu(i)->GetMenuItems();
        ASSERT_EQ(items.size(), expected[i].second.size());
        size_t j = 0;
        for (const wxMenuItem* pItem : items) {
            // The toolkit's ids differ from the program's command ids, so each is mapped back with
            // FromWx before it is compared.
            EXPECT_EQ(CommandIds::FromWx(pItem->GetId()), expected[i].second[j].nId);
            EXPECT_EQ(pItem->GetItemLabelText(), expected[i].second[j].text);
            // GetAccel hands over a new object that the caller must delete, or null for an item
            // without a shortcut; the unique_ptr covers both.
            const std::unique_ptr<wxAcceleratorEntry> pAccel(pItem->GetAccel());
            EXPECT_EQ(pAccel ? pAccel->ToString() : wxString(), expected[i].second[j].accel);
            ++j;
        }
    }
}

TEST_F(MainWindow, ToolbarHasSevenButtonsAndOneSeparatorWithPictures) {
    auto* pBar = dynamic_cast<wxToolBar*>(theDlg.ToolBar().GetWxWindow());
    ASSERT_NE(pBar, nullptr);
    // Eight positions in order from the left, where 0 stands for the separator. The separator
    // counts as a tool in GetToolsCount, so 7 buttons and 1 separator give 8.
    const std::vector<int> expected = {
        ID_FILE_NEW_BANK, ID_FILE_OPEN, ID_FILE_SAVE, 0,
        ID_MODE_ANSWER,   ID_MODE_EDIT, ID_MODE_TEST, ID_VIEW_COMMENT};
    ASSERT_EQ(pBar->GetToolsCount(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const wxToolBarToolBase* pTool = pBar->GetToolByPos(static_cast<int>(i));
        if (expected[i] == 0) {
            EXPECT_TRUE(pTool->IsSeparator());
            continue;
        }
        EXPECT_EQ(CommandIds::FromWx(pTool->GetId()), expected[i]);
        const wxBitmap& picture = pTool->GetNormalBitmap();
        ASSERT_TRUE(picture.IsOk());
        EXPECT_EQ(picture.GetWidth(), 16);
        EXPECT_EQ(picture.GetHeight(), 15);
    }
    // The separator has no picture, so each list holds 7 images for the 8 positions.
    for (const CImageList* pImages : theDlg.ToolbarImages()) EXPECT_EQ(pImages->GetImageCount(), 7);
    CRect bar;
    theDlg.ToolBar().GetWindowRect(&bar);
    EXPECT_EQ(bar.Width(), kTemplateClientWidth);
    // Compact: it ends where the pages begin, covering none of them.
    const wxPoint origin = theDlg.GetClientWindow()->GetScreenPosition();
    // The bar starts at the very top of the client area. With its bottom at 30 or less, where the
    // answer page begins, and a height of at least 17, it has little room to change.
    EXPECT_EQ(bar.top, origin.y);
    EXPECT_LE(bar.bottom - origin.y, 30);
    EXPECT_GE(bar.Height(), 15 + 2) << "its 16 x 15 pictures fit";
}

TEST_F(MainWindow, ToolbarButtonSendsTheMenuCommand) {
    auto* pBar = dynamic_cast<wxToolBar*>(theDlg.ToolBar().GetWxWindow());
    // wxEVT_TOOL is the same event type as wxEVT_MENU, so a button and a menu item with the same
    // id reach the same handler. ProcessEvent runs the handlers before it returns, so the mode can
    // be checked at once.
    wxCommandEvent click(wxEVT_TOOL, CommandIds::ToWx(ID_MODE_EDIT));
    click.SetEventObject(pBar);
    pBar->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(theApp.m_nMode, MODE_EDIT);
    EXPECT_TRUE(IsShown(theDlg.EditPage()));
    EXPECT_FALSE(IsShown(theDlg.AnswerPage()));
}

TEST_F(MainWindow, AboutItemIsOnTheRightClickMenu) {
    CMenu* pSystemMenu = theDlg.GetSystemMenu();
    ASSERT_NE(pSystemMenu, nullptr);
    wxMenu* pMenu = pSystemMenu->GetWxMenu();
    const wxMenuItem* pAbout = pMenu->FindItem(CommandIds::ToWx(IDM_ABOUTBOX));
    ASSERT_NE(pAbout, nullptr);
    // GetItemLabel keeps the "&" of the mnemonic, unlike GetItemLabelText in the menu test, so the
    // expected text contains it.
    EXPECT_EQ(pAbout->GetItemLabel().utf8_string(), "MERIX のﾊﾞｰｼﾞｮﾝ情報(&A)...");
}

TEST_F(MainWindow, UnbuiltCommandsDoNotCrash) {
    // The commands go straight to OnCommand, without a menu event; pending window events are then
    // run, so that trouble they cause shows up before the last check.
    for (int nID : {ID_VIEW_GRAPH, ID_VIEW_OPTION, ID_APP_ABOUT}) theDlg.OnCommand(nID);
    PumpWindowEvents();
    EXPECT_TRUE(theDlg.IsCreated());
}

// The run as the program makes it: InitInstance until the window manager's close request.
class MainWindowRun : public WindowTest {
protected:
    // False keeps the fixture from creating the main window, leaving that to InitInstance in each
    // test.
    bool BeforeCreate() override { return false; }
};

TEST_F(MainWindowRun, CloseRequestEndsTheRunAndZeroesTheHistory) {
    // Index 7 is the last of 8 recorded rates. Shutdown zeroes the entry but leaves the count at
    // 8, and both halves are checked below.
    theApp.m_rateHistory[7] = 80;
    theApp.m_nRateCount = 8;
    // Queued before InitInstance, because that call does not return until the window is closed.
    // The lambda runs inside it, once events are being handled, and ends the run.
    wxTheApp->CallAfter([] {
        EXPECT_TRUE(IsShown(theDlg));
        theDlg.GetWxWindow()->Close();
    });
    EXPECT_EQ(theApp.InitInstance(), FALSE);
    // The dialog objects are globals or their members and outlive their windows, so they can still
    // be asked whether a window exists.
    EXPECT_FALSE(theDlg.IsCreated());
    EXPECT_FALSE(theDlg.AnswerPage().IsCreated());
    EXPECT_FALSE(theDlg.GraphDialog().IsCreated());
    EXPECT_EQ(theApp.m_rateHistory[7], 0);
    EXPECT_EQ(theApp.m_nRateCount, 8);
}

TEST_F(MainWindowRun, ExitCommandEndsTheRunLikeTheCloseBox) {
    wxTheApp->CallAfter([] { theDlg.OnCommand(ID_FILE_EXIT); });
    EXPECT_EQ(theApp.InitInstance(), FALSE);
    EXPECT_FALSE(theDlg.IsCreated());
}

// The bank belongs to theApp and not to one dialog, yet the destructor of any CMerixDlg empties
// it, even that of a short-lived second object.
TEST_F(MainWindowRun, DestroyingAMainWindowObjectClearsTheBank) {
    theApp.AddQuestion(new CQuestion("Q", "A", "B", "C", "D", 0, "note"));
    { CMerixDlg another; }
    EXPECT_EQ(theApp.GetQuestionCount(), 0);
}
