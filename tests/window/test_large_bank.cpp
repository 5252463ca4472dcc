// A bank of more than 10 000 questions: every question can be shown, answered, edited and
// tested, and the number boxes refuse only numbers beyond the bank.

#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "WindowTest.h"
#include "res/Resources.h"

namespace {

constexpr int kQuestions = 12000;

class LargeBank : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // Every correct choice is A, the choice selected from the start.
        for (int n = 1; n <= kQuestions; ++n) {
            CString text;
            text.Format("Q%d", n);
            theApp.AddQuestion(new CQuestion(text, "a", "b", "c", "d", 0, ""));
        }
        Page().ShowQuestion(0);
        theDlg.EditPage().ShowQuestion(0);
    }
    static CAnswerPage& Page() { return theDlg.AnswerPage(); }
    static void TypeNumber(CDialog& page, const char* text) {
        dynamic_cast<wxTextCtrl*>(page.GetControl(IDC_NUMBER))->ChangeValue(text);
        page.OnCommand(IDC_MOVE);
    }
};

TEST_F(LargeBank, QuestionsBeyond10000AreShownAnsweredAndEdited) {
    TypeNumber(Page(), "11000");
    EXPECT_EQ(Page().m_nIndex, 10999u);
    Page().OnCommand(IDC_ANSWER);  // right: the next question
    EXPECT_EQ(ShownText(Page(), IDC_NUMBER), "11001");
    Page().OnCommand(IDC_NEXT);
    EXPECT_EQ(ShownText(Page(), IDC_NUMBER), "11002");

    CEditPage& edit = theDlg.EditPage();
    TypeNumber(edit, "12000");
    EXPECT_EQ(edit.m_nIndex, 11999u);
    edit.OnCommand(IDC_ANSWER);  // Add behind the last
    EXPECT_EQ(theApp.GetQuestionCount(), kQuestions + 1);
    EXPECT_EQ(ShownText(edit, IDC_NUMBER), "12001");
    EXPECT_TRUE(TestHooks::MessageBoxes().empty()) << Messages();
}

TEST_F(LargeBank, NumberBeyondTheBankIsRefusedWithTheBanksSizeAndShowsTheLast) {
    TypeNumber(Page(), "12001");
    ASSERT_EQ(TestHooks::MessageBoxes().size(), 1u) << Messages();
    EXPECT_EQ(CodePage::ToUtf8(TestHooks::MessageBoxes()[0].text),
              "0 から 12000 までの整数を入力してください。");
    EXPECT_EQ(Page().m_nIndex, 11999u);
    EXPECT_EQ(ShownText(Page(), IDC_NUMBER), "12000");
}

TEST_F(LargeBank, TestWhoseDrawLandsBeyond10000RunsWithoutAMessage) {
    theDlg.OptionsInForce().testCount = 50;
    theDlg.OnCommand(ID_MODE_TEST);
    ASSERT_EQ(theApp.m_nMode, MODE_TEST);
    const auto current = [] { return theApp.m_testOrder.at(Page().m_nTestPos); };
    // Right answers until the question asked lies beyond 10 000 (each draw does so with a
    // chance of one in six).
    while (current() <= 10000 && Page().m_nTestPos + 1 < theApp.m_testOrder.size())
        Page().OnCommand(IDC_ANSWER);
    ASSERT_GT(current(), 10000) << "no draw of 50 landed beyond 10 000";
    EXPECT_EQ(Page().m_nIndex, static_cast<unsigned>(current() - 1));
    // A tick reads the page back; so does the answer, right, and so the test goes on.
    static_cast<CWnd&>(theDlg).OnTimer(1);
    const unsigned nPos = Page().m_nTestPos;
    Page().OnCommand(IDC_ANSWER);
    EXPECT_TRUE(nPos + 1 == Page().m_nTestPos || theApp.m_nMode == MODE_ANSWER);
    EXPECT_EQ(theApp.m_testCorrect, std::vector<bool>(theApp.m_testCorrect.size(), true));
    EXPECT_TRUE(TestHooks::MessageBoxes().empty()) << Messages();
    theDlg.OnCommand(ID_MODE_ANSWER);
}

}  // namespace
