// Keeping a bank on the edit page under a window manager, with real pointer and key input:
// update in place, the stored answer shown, undo and redo from the menu's keys, saving in place,
// and typed text never dropped without a word.

#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../plain/TestFiles.h"
#include "MenuInput.h"
#include "RealInput.h"
#include "WindowTest.h"
#include "res/Resources.h"

namespace {

using merix_test::ReadBytes;
using merix_test::WriteBytes;

// Question k: text "Qk", correct choice answers[k - 1], answered 9 times, 4 of them right.
std::string Record(int k, int nAnswer) {
    // The tests compare saved files with these lines byte for byte, so the quotes, the bare
    // numbers and the CRLF must match what the program writes. Record(3, 7) gives
    // "Q3","Q3a","Q3b","Q3c","Q3d",7,"Q3 note",9,4.
    const std::string q = "Q" + std::to_string(k);
    return "\"" + q + "\",\"" + q + "a\",\"" + q + "b\",\"" + q + "c\",\"" + q + "d\"," +
           std::to_string(nAnswer) + ",\"" + q + " note\",9,4\r\n";
}

// The 7 of question 3 lies outside the choices 0 to 3: no radio button stands for it, yet a save
// must keep it.
const int kAnswers[] = {0, 2, 7, 3};

class EditBank : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        m_path = (TempDir() / "bank.csv").string();
        for (int k = 1; k <= 4; ++k) m_original += Record(k, kAnswers[k - 1]);
        WriteBytes(m_path, m_original);
        theDlg.SetCurrentFile(m_path.c_str());
        ASSERT_EQ(theDlg.LoadQuestionFile(theDlg.CurrentFile()), 0);
        // The scripts aim at screen positions, so the window must be mapped and settled before any
        // is read, and the menu's title mapped before Choose uses it.
        WaitUntilMapped(theDlg.GetWxWindow());
        ASSERT_TRUE(RealInput::WaitUntilPlaced(theDlg.GetWxWindow()));
        ASSERT_TRUE(WaitFor([] { return gtk_widget_get_mapped(MenuInput::Title(0)) != FALSE; }));
        MenuInput::Choose(ID_MODE_EDIT, WaitFor);
        ASSERT_EQ(theApp.m_nMode, MODE_EDIT);
        ASSERT_TRUE(WaitFor([] { return Control(IDC_UPDATE)->IsShownOnScreen(); }));
    }

    static CEditPage& Page() { return theDlg.EditPage(); }
    static wxWindow* Control(int nID) { return Page().GetControl(nID); }
    // The centre is read when the string is built, not when the script runs. Calls joined into one
    // script see the layout from before its first click, so a step that moves the controls needs a
    // Do of its own first.
    static std::string ClickOn(int nID) {
        return "xdotool mousemove " + RealInput::AtCentre(Control(nID)) + " click 1\n";
    }
    static std::string Keys(const std::string& keys) {
        return "xdotool key --delay 80 " + keys + "\n";
    }
    static void Do(const std::string& script) { ASSERT_EQ(RealInput::Run(script), 0); }
    // The radio button shown checked, or -1.
    static int CheckedRadio() {
        // Relies on the four radio ids being consecutive, (A) first, so that the index returned is
        // also the number stored as the answer.
        for (int i = 0; i < 4; ++i)
            if (dynamic_cast<wxRadioButton*>(Control(IDC_RADIO_A + i))->GetValue()) return i;
        return -1;
    }
    // Each comparison adds 0 or 1, so boxes with another text do not count, and the total runs on
    // over several scripts.
    static size_t TimesAskedToDrop() {
        size_t n = 0;
        for (const auto& box : TestHooks::MessageBoxes())
            n += box.text == Sjis("入力した内容は追加も更新もされていません。破棄しますか？");
        return n;
    }

    std::string m_path;
    std::string m_original;
};

TEST_F(EditBank, TheStoredAnswerIsShownAndNoneForOneOutsideTheChoices) {
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        if (k > 1) Do(ClickOn(IDC_NEXT));
        ASSERT_EQ(Page().m_nIndex, static_cast<unsigned>(k - 1));
        // Question 2 stores 2, so (C) must be checked; question 3 stores 7 and must give -1, not
        // the button left from question 2.
        EXPECT_EQ(CheckedRadio(), kAnswers[k - 1] < 4 ? kAnswers[k - 1] : -1);
    }
    EXPECT_TRUE(TestHooks::MessageBoxes().empty()) << Messages();
}

TEST_F(EditBank, UpdateKeepsTheCountsAndSaveWritesInPlaceWithoutADialog) {
    // Question 2 gets a longer text and the choice (D); question 3 a comment, keeping its 7.
    Do(ClickOn(IDC_NEXT) + ClickOn(IDC_EDIT_QUESTION) + Keys("End x") + ClickOn(IDC_RADIO_D) +
       ClickOn(IDC_UPDATE));
    Do(ClickOn(IDC_NEXT));
    theDlg.OnCommand(ID_VIEW_COMMENT);
    ASSERT_TRUE(WaitFor([] { return Control(IDC_COMMENT)->IsShownOnScreen(); }));
    // Opening the comment can move controls, so the window must come to rest before ClickOn reads
    // their centres for the next script.
    ASSERT_TRUE(RealInput::WaitUntilPlaced(theDlg.GetWxWindow()));
    Do(ClickOn(IDC_COMMENT) + Keys("ctrl+End y") + ClickOn(IDC_UPDATE) + Keys("ctrl+s"));
    EXPECT_TRUE(TestHooks::FileDialogs().empty());
    EXPECT_TRUE(TestHooks::MessageBoxes().empty()) << Messages();
    EXPECT_FALSE(theApp.HasUnsavedEdits());
    std::string expected = Record(1, 0) + Record(2, 3) + Record(3, 7) + Record(4, 3);
    expected.replace(expected.find("\"Q2\""), 4, "\"Q2x\"");
    expected.replace(expected.find("Q3 note"), 7, "Q3 notey");
    EXPECT_EQ(ReadBytes(m_path), expected);
}

TEST_F(EditBank, ADeleteUndoneLeavesNothingToSave) {
    struct Case {
        const char* what;
        const char* keys;  // after Delete
        bool bAsked;       // whether Exit asks to save
    };
    const Case cases[] = {
        {"a delete is an edit to save", nullptr, true},
        {"a delete undone is none", "ctrl+z", false},
        {"undone and redone it is one again", "ctrl+z ctrl+y", true},
        {"redone with the other key", "ctrl+z ctrl+shift+z", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestHooks::Reset();
        // NEXT comes first, so that the delete takes question 2 from the middle of the bank. A
        // null keys adds nothing to the script.
        Do(ClickOn(IDC_NEXT) + ClickOn(IDC_DELETE) + (c.keys ? Keys(c.keys) : ""));
        EXPECT_EQ(theApp.GetQuestionCount(), c.keys && std::string(c.keys) == "ctrl+z" ? 4 : 3);
        EXPECT_EQ(theApp.HasUnsavedEdits(), c.bAsked);
        // Exit, answering Cancel where it asks.
        MenuInput::Choose(ID_FILE_EXIT, WaitFor);
        EXPECT_EQ(TestHooks::MessageBoxes().size(), c.bAsked ? 1U : 0U) << Messages();
        if (!c.bAsked) {
            EXPECT_TRUE(WaitFor([] { return !theDlg.IsCreated(); }));
            break;
        }
        ASSERT_TRUE(theDlg.IsCreated());
        // Back to the file as it was, for the next case.
        ASSERT_EQ(theDlg.LoadQuestionFile(theDlg.CurrentFile()), 0);
    }
    EXPECT_EQ(ReadBytes(m_path), m_original);
}

TEST_F(EditBank, UndoRedoThenSaveWritesTheFileWithoutTheQuestion) {
    Do(ClickOn(IDC_NEXT) + ClickOn(IDC_DELETE) + Keys("ctrl+z"));
    // Index 1 is question 2's old place: undo must put it back there and show it, not question 3,
    // which the delete moved up to that index.
    EXPECT_EQ(Page().m_nIndex, 1U) << "the question undone is shown";
    EXPECT_EQ(ShownText(Page(), IDC_EDIT_QUESTION), "Q2");
    Do(Keys("ctrl+y ctrl+s"));
    EXPECT_TRUE(TestHooks::FileDialogs().empty());
    EXPECT_TRUE(TestHooks::MessageBoxes().empty()) << Messages();
    EXPECT_EQ(ReadBytes(m_path), Record(1, 0) + Record(3, 7) + Record(4, 3));
}

TEST_F(EditBank, UndoKeysInATextBoxLeaveTheBankAlone) {
    // An add, then typing in each kind of box and the keys that would undo it.
    Do(ClickOn(IDC_EDIT_QUESTION) + Keys("End n") + ClickOn(IDC_ANSWER));
    ASSERT_EQ(QuestionTexts(), (std::vector<std::string>{"Q1", "Q1n", "Q2", "Q3", "Q4"}));
    for (int nBox : {IDC_EDIT_QUESTION, IDC_EDIT_CHOICE_B, IDC_NUMBER}) {
        SCOPED_TRACE(nBox);
        // The click puts the focus in the box first. If ctrl+z reached the bank from there, the
        // add would be undone and Q1n would vanish from the list.
        Do(ClickOn(nBox) + Keys("End ctrl+z ctrl+y ctrl+shift+z"));
        EXPECT_EQ(QuestionTexts(), (std::vector<std::string>{"Q1", "Q1n", "Q2", "Q3", "Q4"}));
    }
    // The menu acts on the bank from a text box all the same.
    MenuInput::Choose(ID_EDIT_UNDO, WaitFor);
    EXPECT_EQ(QuestionTexts(), (std::vector<std::string>{"Q1", "Q2", "Q3", "Q4"}));
}

TEST_F(EditBank, TypedTextIsNeverDroppedWithoutAsking) {
    struct Case {
        const char* what;
        // Functions rather than finished strings, so each centre is read when the case runs, and
        // read again for the second try at leaving.
        std::string (*type)();
        std::string (*leave)();
    };
    const Case cases[] = {
        {"typed text, then NEXT", [] { return ClickOn(IDC_EDIT_CHOICE_A) + Keys("End z"); },
         [] { return ClickOn(IDC_NEXT); }},
        {"another radio, then PREV", [] { return ClickOn(IDC_NEXT) + ClickOn(IDC_RADIO_B); },
         [] { return ClickOn(IDC_PREV); }},
        {"Clear, then a number and Enter", [] { return ClickOn(IDC_CLEAR); },
         [] { return ClickOn(IDC_NUMBER) + Keys("ctrl+a 4 Return"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Goes straight to question 1 without the page's buttons, so each case starts from the
        // same question whatever the one before left.
        Page().ShowQuestion(0);
        TestHooks::Reset();
        Do(c.type());
        // Read after typing, since the second case moves to question 2 first: No must keep index 1
        // there, and Yes lets PREV go on to 0.
        const unsigned nIndex = Page().m_nIndex;
        const wxString typed = ShownText(Page(), IDC_EDIT_CHOICE_A);
        const int nRadio = CheckedRadio();
        TestHooks::QueueMessageBoxAnswer(IDNO);
        Do(c.leave());
        EXPECT_EQ(TimesAskedToDrop(), 1U);
        EXPECT_EQ(Page().m_nIndex, nIndex) << "No keeps the question";
        EXPECT_EQ(ShownText(Page(), IDC_EDIT_CHOICE_A), typed) << "and the typed text";
        EXPECT_EQ(CheckedRadio(), nRadio);
        TestHooks::QueueMessageBoxAnswer(IDYES);
        // In the last case ctrl+a selects whatever the first try left in the number box, so that
        // the 4 replaces it.
        Do(c.leave());
        EXPECT_EQ(TimesAskedToDrop(), 2U);
        EXPECT_NE(Page().m_nIndex, nIndex) << "Yes goes on";
    }
    EXPECT_EQ(ReadBytes(m_path), m_original);
    EXPECT_FALSE(theApp.HasUnsavedEdits());
}

TEST_F(EditBank, TheRadioGroupIsReachedByKeys) {
    // Question 2 is right with (C): Tab from Move reaches the group, the arrows move in it.
    Do(ClickOn(IDC_NEXT) + ClickOn(IDC_MOVE) + Keys("Tab"));
    EXPECT_EQ(wxWindow::FindFocus(), Control(IDC_RADIO_C));
    Do(Keys("Down"));
    EXPECT_EQ(CheckedRadio(), 3);
    Do(Keys("Up Up Up"));
    EXPECT_EQ(CheckedRadio(), 0);
    Do(ClickOn(IDC_UPDATE));
    // Three Ups took the choice from 3 to 0. GetQuestion counts from 0, so 1 is question 2, whose
    // stored 2 becomes 0.
    EXPECT_EQ(theApp.GetQuestion(1)->m_nAnswer, 0);
}

}  // namespace
