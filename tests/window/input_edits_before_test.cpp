// Mode → Test with edits that its end would save, under real pointer input: a question deleted
// with the pointer makes the test ask first; without edits it asks nothing.

#include <filesystem>
#include <string>
#include <vector>

#include "../plain/TestFiles.h"
#include "MenuInput.h"
#include "RealInput.h"
#include "WindowTest.h"
#include "res/Resources.h"

namespace {

class EditsBeforeTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        m_path = (TempDir() / "bank.csv").string();
        // Two questions, so that one is left to be tested after the delete.
        merix_test::WriteBytes(m_path,
                               "\"Q\",\"a\",\"b\",\"c\",\"d\",0,\"n\",0,0\r\n"
                               "\"R\",\"a\",\"b\",\"c\",\"d\",0,\"n\",0,0\r\n");
        theDlg.SetCurrentFile(m_path.c_str());
        ASSERT_EQ(theDlg.LoadQuestionFile(theDlg.CurrentFile()), 0);
        WaitUntilMapped(theDlg.GetWxWindow());
        ASSERT_TRUE(WaitFor([] { return gtk_widget_get_mapped(MenuInput::Title(0)) != FALSE; }));
    }

    static void Choose(size_t nMenu, int nID) { MenuInput::Choose(nMenu, nID, WaitFor); }

    static size_t TimesAsked() {
        size_t n = 0;
        for (const auto& box : TestHooks::MessageBoxes())
            n += box.text == CodePage::FromUtf8("テストの終わりに編集も保存されます。続けますか？");
        return n;
    }

    std::string m_path;
};

TEST_F(EditsBeforeTest, ADeleteMakesTheTestAskAndNoLeavesItUnstarted) {
    Choose(1, ID_MODE_EDIT);
    // Edit mode must be on before the button's place is read. Delete then takes Q, the question
    // shown first, and leaves R.
    wxWindow* pDelete = theDlg.EditPage().GetControl(IDC_DELETE);
    ASSERT_EQ(RealInput::Run("xdotool mousemove " + RealInput::AtCentre(pDelete) + " click 1"), 0);
    ASSERT_EQ(QuestionTexts(), std::vector<std::string>{"R"});

    // The answer must be queued before the menu choice that brings up the box.
    TestHooks::QueueMessageBoxAnswer(IDNO);
    Choose(1, ID_MODE_TEST);
    EXPECT_EQ(TimesAsked(), 1U);
    // No must leave things as they were: still edit mode, and CountdownTimer() at 0, so no
    // countdown was started.
    EXPECT_EQ(theApp.m_nMode, MODE_EDIT);
    EXPECT_EQ(theDlg.CountdownTimer(), 0U);

    TestHooks::QueueMessageBoxAnswer(IDYES);
    Choose(1, ID_MODE_TEST);
    // The count runs on from the first try, so 2 means that an earlier No does not keep the
    // question from coming again.
    EXPECT_EQ(TimesAsked(), 2U);
    EXPECT_EQ(theApp.m_nMode, MODE_TEST);
    EXPECT_EQ(TestHooks::MessageBoxes().size(), 2U);
}

// The counterpart to the delete: opening edit mode alone must not count as an edit, or the test
// would ask here too.
TEST_F(EditsBeforeTest, WithoutEditsNothingIsAsked) {
    Choose(1, ID_MODE_EDIT);
    Choose(1, ID_MODE_TEST);
    EXPECT_EQ(theApp.m_nMode, MODE_TEST);
    EXPECT_TRUE(TestHooks::MessageBoxes().empty()) << Messages();
}

}  // namespace
