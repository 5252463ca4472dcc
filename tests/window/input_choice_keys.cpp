// Choices picked with the keyboard on the answer page, and the menu's shortcut keys, under a
// window manager with real key presses: where the focus is decides what a key does.

#include <gtk/gtk.h>
#include <wx/menu.h>
#include <wx/radiobut.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../plain/TestFiles.h"
#include "RealInput.h"
#include "WindowTest.h"
#include "platform/CMenu.h"
#include "platform/CommandIds.h"
#include "res/Resources.h"

namespace {

using merix_test::ReadBytes;
using merix_test::WriteBytes;

// Question k has the text "Qk" and the correct choice (k - 1) % 4.
std::string Record(int k) {
    const std::string q = "Q" + std::to_string(k);
    // The last two fields are the answered and right counts, both starting at 0. Record(6) ends in
    // 1,"Q6 note",0,0: choice 1 is (B), as (6 - 1) % 4 = 1.
    return "\"" + q + "\",\"" + q + "a\",\"" + q + "b\",\"" + q + "c\",\"" + q + "d\"," +
           std::to_string((k - 1) % 4) + ",\"" + q + " note\",0,0\r\n";
}

// Each test starts with ten questions loaded from its own bank.csv and the window placed and
// focused, since the keys go to whatever holds the focus.
class KeyInput : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        m_path = TempDir() / "bank.csv";
        std::string bytes;
        for (int k = 1; k <= 10; ++k) bytes += Record(k);
        WriteBytes(m_path.string(), bytes);
        theDlg.SetCurrentFile(m_path.c_str());
        ASSERT_EQ(theDlg.LoadQuestionFile(theDlg.CurrentFile()), 0);
        // Mapped, visible and steady, in this order: click positions are read from the screen, and
        // a window still being moved would make them miss.
        WaitUntilMapped(theDlg.GetWxWindow());
        ASSERT_TRUE(WaitFor([] { return Control(IDC_NUMBER)->IsShownOnScreen(); }));
        ASSERT_TRUE(RealInput::WaitUntilPlaced(theDlg.GetWxWindow()));
    }
    void TearDown() override {
        WindowTest::TearDown();
        theDlg.SetCurrentFile(CString());
    }

    static CAnswerPage& Page() { return theDlg.AnswerPage(); }
    static wxWindow* Control(int nID) { return Page().GetControl(nID); }
    // The position is fixed when the string is built, not when the script runs, so the window must
    // not move in between.
    static std::string ClickOn(int nID) {
        return "xdotool mousemove " + RealInput::AtCentre(Control(nID)) + " click 1\n";
    }
    // Names separated by spaces are pressed one after another: "ctrl+a 7 Return" is three presses.
    static std::string Keys(const std::string& keys) {
        return "xdotool key --delay 80 " + keys + "\n";
    }
    // The radio button shown selected, or -1.
    static int SelectedRadio() {
        // Counts on the four radio ids being consecutive from IDC_RADIO_A.
        for (int i = 0; i < 4; ++i)
            if (dynamic_cast<wxRadioButton*>(Control(IDC_RADIO_A + i))->GetValue()) return i;
        return -1;
    }
    static int FocusedID() {
        const wxWindow* pFocus = wxWindow::FindFocus();
        return pFocus ? pFocus->GetId() : 0;
    }

    std::filesystem::path m_path;
};

struct KeyCase {
    const char* key;  // as xdotool names it
    int nChoice;
};
// Letters in either case and digits map to the same four choices: (A) is 0, (D) is 3.
const KeyCase kPickKeys[] = {{"a", 0}, {"B", 1}, {"c", 2}, {"shift+d", 3},
                             {"1", 0}, {"2", 1}, {"3", 2}, {"4", 3}};

TEST_F(KeyInput, EachChoiceKeyPicksLikeAClickAndPutsTheFocusOnAnswer) {
    struct Place {
        const char* what;
        bool bNumberBox;  // the number box keeps its digits
        std::string (*reach)(int nChoice);
    };
    const Place places[] = {
        {"from the number box", true, [](int) { return ClickOn(IDC_NUMBER); }},
        {"from a button", false, [](int) { return ClickOn(IDC_MOVE); }},
        // Radios are no tab stop: one is clicked first, another than the key picks.
        {"from a radio button", false,
         [](int nChoice) { return ClickOn(IDC_RADIO_A + (nChoice + 1) % 4); }},
    };
    for (const Place& place : places) {
        for (const KeyCase& c : kPickKeys) {
            SCOPED_TRACE(std::string(place.what) + ", key " + c.key);
            const bool bDigit = c.key[0] >= '1' && c.key[0] <= '4';
            Page().ShowQuestion(4);
            ASSERT_EQ(RealInput::Run(place.reach(c.nChoice)), 0);
            // Read rather than assumed, because a typed digit must leave whatever was selected as
            // it was.
            const int nBefore = SelectedRadio();
            ASSERT_EQ(RealInput::Run(Keys(c.key)), 0);
            // The number box takes digits as text, so the checks of a pick below are skipped for 1
            // to 4 there.
            if (place.bNumberBox && bDigit) {
                EXPECT_EQ(SelectedRadio(), nBefore) << "a digit is typed, not picked";
                EXPECT_EQ(FocusedID(), IDC_NUMBER);
                continue;
            }
            EXPECT_EQ(SelectedRadio(), c.nChoice);
            EXPECT_EQ(Page().m_nChoice, c.nChoice);
            EXPECT_TRUE(WaitFor([] { return FocusedID() == IDC_ANSWER; }));
            // A pick only selects: the page stays on the question until Answer is pressed.
            EXPECT_EQ(Page().m_nIndex, 4u);
            if (place.bNumberBox) {
                EXPECT_EQ(ShownText(Page(), IDC_NUMBER), "5") << "not typed";
            }
        }
    }
    // Covers all 24 rounds, 3 places by 8 keys, as nothing clears the records between them.
    EXPECT_TRUE(TestHooks::MessageBoxes().empty()) << Messages();
}

TEST_F(KeyInput, TextBoxesKeepTheirKeys) {
    theDlg.OnCommand(ID_VIEW_COMMENT);
    ASSERT_TRUE(WaitFor([] { return Control(IDC_COMMENT)->IsShownOnScreen(); }));
    // The window grows, and the window manager may move it.
    ASSERT_TRUE(RealInput::WaitUntilPlaced(theDlg.GetWxWindow()));
    for (int nBox : {IDC_QUESTION, IDC_COMMENT}) {
        SCOPED_TRACE(nBox);
        Page().ShowQuestion(0);
        // Choice (C) is set first because b and 2 would both pick (B): a selection still at 2
        // shows that neither key reached the choices. ctrl+End puts the caret last, so the typed
        // text must end the box.
        ASSERT_EQ(RealInput::Run(ClickOn(IDC_RADIO_C) + ClickOn(nBox) + Keys("ctrl+End b 2")), 0);
        EXPECT_EQ(SelectedRadio(), 2);
        EXPECT_EQ(FocusedID(), nBox);
        EXPECT_TRUE(ShownText(Page(), nBox).EndsWith("b2")) << ShownText(Page(), nBox);
    }
}

TEST_F(KeyInput, TypedDigitsStillJumpFromTheNumberBox) {
    // ctrl+a selects the old digits so that 7 replaces them; Return then jumps to question 7,
    // index 6, and the choice (B) stays.
    ASSERT_EQ(RealInput::Run(ClickOn(IDC_RADIO_B) + ClickOn(IDC_NUMBER) + Keys("ctrl+a 7 Return")),
              0);
    EXPECT_EQ(Page().m_nIndex, 6u);
    EXPECT_EQ(SelectedRadio(), 1);
    // A letter after typed digits picks, and leaving the box still jumps to them.
    ASSERT_EQ(RealInput::Run(Keys("ctrl+a 3 d")), 0);
    // The jump to 3 comes as the focus leaves for Answer, and it must not undo the pick of (D).
    EXPECT_EQ(Page().m_nIndex, 2u);
    EXPECT_EQ(SelectedRadio(), 3);
    EXPECT_TRUE(WaitFor([] { return FocusedID() == IDC_ANSWER; }));
}

TEST_F(KeyInput, EnterOrSpaceAfterAPickAnswersInPractice) {
    // Question 1 is right with (A), question 2 with (B).
    Page().ShowQuestion(0);
    // The a moves the focus to the Answer button, so Return presses that and not the number box.
    ASSERT_EQ(RealInput::Run(ClickOn(IDC_NUMBER) + Keys("a Return")), 0);
    EXPECT_EQ(Page().m_nIndex, 1u) << "right: the next question";
    EXPECT_TRUE(TestHooks::MessageBoxes().empty()) << Messages();
    // No click here: the focus is off the number box, so 3 picks (C) instead of being typed, and
    // space presses Answer.
    ASSERT_EQ(RealInput::Run(Keys("3 space")), 0);
    EXPECT_EQ(Messages(), "不正解\n");
    EXPECT_EQ(Page().m_nIndex, 1u) << "wrong: the same question";
}

TEST_F(KeyInput, EnterAfterAPickAnswersInATestAndTheFileCountsIt) {
    theDlg.OptionsInForce().testCount = 3;
    theDlg.OnCommand(ID_MODE_TEST);
    ASSERT_EQ(theApp.m_nMode, MODE_TEST);
    // A copy, since the checks after the test still need the order. Its entries are question
    // numbers from 1.
    const std::vector<int> order = theApp.m_testOrder;
    const bool right[] = {true, false, true};
    const char* letters[] = {"a", "b", "c", "d"};
    for (size_t i = 0; i < order.size(); ++i) {
        const int nRight = (order[i] - 1) % 4;
        // A wrong answer is the next choice round: question 8 has (D), 3, so (3 + 1) % 4 = 0 gives
        // (A).
        const int nGiven = right[i] ? nRight : (nRight + 1) % 4;
        ASSERT_EQ(RealInput::Run(ClickOn(IDC_NUMBER) + Keys(letters[nGiven])), 0);
        EXPECT_NE(theDlg.CountdownTimer(), 0u) << "the countdown runs on";
        ASSERT_EQ(RealInput::Run(Keys("Return")), 0);
    }
    EXPECT_EQ(theApp.m_nMode, MODE_ANSWER);
    const std::string file = ReadBytes(m_path.string());
    for (size_t i = 0; i < order.size(); ++i) {
        // The note is the field just before the two counts, so the search ends where they begin.
        const std::string q = "\"Q" + std::to_string(order[i]) + " note\",";
        const size_t at = file.find(q);
        ASSERT_NE(at, std::string::npos);
        EXPECT_EQ(file.substr(at + q.size(), 3), right[i] ? "1,1" : "1,0") << order[i];
    }
}

// --- Shortcut keys of the menu -------------------------------------------------------------------

TEST_F(KeyInput, MenuShowsItsShortcutKeys) {
    const struct {
        int nID;
        guint key;
        GdkModifierType mods;
    } cases[] = {
        {ID_FILE_NEW_BANK, GDK_KEY_N, GDK_CONTROL_MASK},
        {ID_FILE_OPEN, GDK_KEY_O, GDK_CONTROL_MASK},
        {ID_FILE_SAVE, GDK_KEY_S, GDK_CONTROL_MASK},
        {ID_FILE_EXIT, GDK_KEY_Q, GDK_CONTROL_MASK},
        {ID_HELP_PAGE, GDK_KEY_F1, GdkModifierType(0)},
    };
    wxMenuBar* pBar = theDlg.GetMenu()->GetWxMenuBar();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nID);
        GtkWidget* pItem = pBar->FindItem(CommandIds::ToWx(c.nID))->GetMenuItem();
        // The key bound to the item, which its label shows beside the name.
        GList* pClosures = gtk_widget_list_accel_closures(pItem);
        ASSERT_NE(pClosures, nullptr);
        auto* pClosure = static_cast<GClosure*>(pClosures->data);
        // Frees the list's nodes only, not the closure, which is used below.
        g_list_free(pClosures);
        const GtkAccelKey* pKey = gtk_accel_group_find(
            gtk_accel_group_from_accel_closure(pClosure),
            [](GtkAccelKey*, GClosure* pFound, gpointer pWanted) -> gboolean {
                return pFound == pWanted;
            },
            pClosure);
        ASSERT_NE(pKey, nullptr);
        // The bound key may be stored in lower case, while the table has capitals.
        EXPECT_EQ(gdk_keyval_to_upper(pKey->accel_key), c.key);
        // Other modifier bits are masked out, so only Ctrl, Shift and Alt have to match.
        EXPECT_EQ(pKey->accel_mods & (GDK_CONTROL_MASK | GDK_SHIFT_MASK | GDK_MOD1_MASK), c.mods);
        EXPECT_TRUE(GTK_IS_ACCEL_LABEL(gtk_bin_get_child(GTK_BIN(pItem))));
    }
}

TEST_F(KeyInput, ShortcutKeysRunTheirCommandsWhereverTheFocusIs) {
    for (int nFocus : {IDC_NUMBER, IDC_MOVE}) {
        SCOPED_TRACE(nFocus);
        TestHooks::Reset();
        ASSERT_EQ(RealInput::Run(ClickOn(nFocus) + Keys("F1")), 0);
        ASSERT_EQ(TestHooks::ShellOpens().size(), 1u);
        EXPECT_TRUE(std::string(TestHooks::ShellOpens()[0]).find("help.htm") != std::string::npos);
        // No answer is queued, so both file dialogs are cancelled and the ten questions remain.
        ASSERT_EQ(RealInput::Run(Keys("ctrl+o")), 0);
        ASSERT_EQ(TestHooks::FileDialogs().size(), 1u);
        EXPECT_TRUE(TestHooks::FileDialogs()[0].bOpen);
        ASSERT_EQ(RealInput::Run(Keys("ctrl+s")), 0);
        ASSERT_EQ(TestHooks::FileDialogs().size(), 2u);
        EXPECT_FALSE(TestHooks::FileDialogs()[1].bOpen);
        EXPECT_EQ(theApp.GetQuestionCount(), 10);
    }
    // Outside the loop, as it empties the bank, and ctrl+q last, as it closes the window the
    // others need.
    ASSERT_EQ(RealInput::Run(Keys("ctrl+n")), 0);
    EXPECT_EQ(theApp.GetQuestionCount(), 0);
    ASSERT_EQ(RealInput::Run(Keys("ctrl+q")), 0);
    EXPECT_TRUE(WaitFor([] { return !theDlg.IsCreated(); }));
}

}  // namespace
