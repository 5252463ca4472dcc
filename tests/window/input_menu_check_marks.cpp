// The main window's menu under real pointer clicks: whatever item is chosen, checked or not,
// the check marks are the ones the program sets.

#include <gtk/gtk.h>

#include <map>
#include <string>
#include <vector>

#include "MenuInput.h"
#include "RealInput.h"
#include "WindowTest.h"
#include "platform/CMenu.h"
#include "res/Resources.h"

namespace {

constexpr int kCheckItems[] = {ID_MODE_ANSWER, ID_MODE_EDIT, ID_MODE_TEST, ID_VIEW_COMMENT};

class MenuClicks : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        WaitUntilMapped(theDlg.GetWxWindow());
        ASSERT_TRUE(WaitFor([] { return gtk_widget_get_mapped(Title(0)) != FALSE; }));
    }

    static GtkWidget* Title(size_t nMenu) { return MenuInput::Title(nMenu); }
    static GtkWidget* Item(int nID) { return MenuInput::Item(nID); }
    static void Choose(size_t nMenu, int nID) { MenuInput::Choose(nMenu, nID, WaitFor); }

    // The marks as the program keeps them, each checked against the mark the toolkit shows.
    static std::map<int, bool> Marks() {
        std::map<int, bool> marks;
        for (int nID : kCheckItems) {
            const bool bShown = gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(Item(nID)));
            const bool bKept = theDlg.GetMenu()->GetMenuState(nID, MF_BYCOMMAND) == MF_CHECKED;
            EXPECT_EQ(bShown, bKept) << nID;
            marks[nID] = bKept;
        }
        return marks;
    }
};

std::map<int, bool> Checked(const std::vector<int>& on) {
    std::map<int, bool> marks;
    for (int nID : kCheckItems) marks[nID] = false;
    for (int nID : on) marks[nID] = true;
    return marks;
}

}  // namespace

TEST_F(MenuClicks, CheckMarksAreThoseTheProgramSets) {
    constexpr size_t kMode = 1, kView = 2;
    const struct {
        const char* what;
        size_t nMenu;
        int nID;
        std::map<int, bool> after;
    } steps[] = {
        {"the checked mode again", kMode, ID_MODE_ANSWER, Checked({ID_MODE_ANSWER})},
        {"an unchecked mode", kMode, ID_MODE_EDIT, Checked({ID_MODE_EDIT})},
        {"the checked mode again", kMode, ID_MODE_EDIT, Checked({ID_MODE_EDIT})},
        // No questions: the test is refused and its item stays unchecked.
        {"a refused mode", kMode, ID_MODE_TEST, Checked({ID_MODE_EDIT})},
        {"back to answering", kMode, ID_MODE_ANSWER, Checked({ID_MODE_ANSWER})},
        {"the comment opened", kView, ID_VIEW_COMMENT, Checked({ID_MODE_ANSWER, ID_VIEW_COMMENT})},
        {"the comment closed", kView, ID_VIEW_COMMENT, Checked({ID_MODE_ANSWER})},
    };
    ASSERT_EQ(Marks(), Checked({ID_MODE_ANSWER}));
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        Choose(step.nMenu, step.nID);
        EXPECT_EQ(Marks(), step.after);
    }
    ASSERT_EQ(TestHooks::MessageBoxes().size(), 1U) << "the refused test says why";
}
