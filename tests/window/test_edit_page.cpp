// The edit page on the real main window: browsing, adding behind the shown question, deleting.

#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "WindowTest.h"
#include "res/Resources.h"

namespace {

class EditPage : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        theDlg.OnCommand(ID_MODE_EDIT);
    }

    static CEditPage& Page() { return theDlg.EditPage(); }

    static void Load(int count) {
        for (int n = 1; n <= count; ++n) {
            CString text;
            text.Format("Q%d", n);
            theApp.AddQuestion(new CQuestion(text, "a", "b", "c", "d", 0, "", 3, 1));
        }
        Page().ShowQuestion(0);
    }

    static wxTextCtrl* Box(int nID) { return dynamic_cast<wxTextCtrl*>(Page().GetControl(nID)); }

    static wxString Total() {
        return dynamic_cast<wxStaticText*>(Page().GetControl(IDC_TOTAL))->GetLabelText();
    }

    static std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (int i = 0; i < theApp.GetQuestionCount(); ++i)
            texts.push_back(CodePage::ToUtf8(theApp.GetQuestion(i)->m_strQuestion));
        return texts;
    }
};

}  // namespace

TEST_F(EditPage, AddOnAnEmptyBankCreatesQuestionOne) {
    Box(IDC_EDIT_QUESTION)->ChangeValue(wxString::FromUTF8("一行目\n二行目"));
    Box(IDC_EDIT_CHOICE_A)->ChangeValue("yes");
    dynamic_cast<wxRadioButton*>(Page().GetControl(IDC_RADIO_C))->SetValue(true);
    Page().OnCommand(IDC_ANSWER);
    ASSERT_EQ(theApp.GetQuestionCount(), 1);
    const CQuestion* pAdded = theApp.GetQuestion(0);
    EXPECT_EQ(pAdded->m_strQuestion, Sjis("一行目\r\n二行目")) << "typed line breaks are CR LF";
    EXPECT_EQ(pAdded->m_strChoice[0], CString("yes"));
    EXPECT_EQ(pAdded->m_nAnswer, 2);
    EXPECT_EQ(pAdded->m_nAnswered, 0);
    EXPECT_EQ(Box(IDC_NUMBER)->GetValue(), "1");
    EXPECT_EQ(Total(), "1");
}

TEST_F(EditPage, AddInsertsBehindTheShownQuestionAndShowsIt) {
    Load(5);
    Page().ShowQuestion(2);
    Box(IDC_EDIT_QUESTION)->ChangeValue("new");
    Page().OnCommand(IDC_ANSWER);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Q1", "Q2", "Q3", "new", "Q4", "Q5"}));
    EXPECT_EQ(Box(IDC_NUMBER)->GetValue(), "4");
    EXPECT_EQ(Total(), "6");
}

TEST_F(EditPage, DeleteShowsTheNextOrTheNewLastQuestion) {
    Load(5);
    Page().ShowQuestion(1);
    Page().OnCommand(IDC_DELETE);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Q1", "Q3", "Q4", "Q5"}));
    EXPECT_EQ(Box(IDC_EDIT_QUESTION)->GetValue(), "Q3");
    EXPECT_EQ(Box(IDC_NUMBER)->GetValue(), "2");

    Page().ShowQuestion(3);
    Page().OnCommand(IDC_DELETE);
    EXPECT_EQ(Box(IDC_EDIT_QUESTION)->GetValue(), "Q4");
    EXPECT_EQ(Total(), "3");
    EXPECT_TRUE(TestHooks::MessageBoxes().empty()) << Messages();
}

TEST_F(EditPage, DeletingTheLastQuestionEmptiesThePageAndThenReports) {
    Load(1);
    Page().OnCommand(IDC_DELETE);
    EXPECT_EQ(theApp.GetQuestionCount(), 0);
    EXPECT_EQ(Box(IDC_EDIT_QUESTION)->GetValue(), "");
    EXPECT_EQ(Total(), "0");
    EXPECT_EQ(Box(IDC_NUMBER)->GetValue(), "0");
    Page().OnCommand(IDC_DELETE);
    ASSERT_EQ(TestHooks::MessageBoxes().size(), 1u);
    EXPECT_EQ(CodePage::ToUtf8(TestHooks::MessageBoxes()[0].text), "問題文がありません。");
}

TEST_F(EditPage, BrowsingStopsAtTheEndsAndNeverShowsTheCorrectChoice) {
    Load(3);
    dynamic_cast<wxRadioButton*>(Page().GetControl(IDC_RADIO_D))->SetValue(true);
    Page().UpdateData(TRUE);  // as leaving the number box does; the page shows m_nAnswer
    Page().OnCommand(IDC_PREV);
    EXPECT_EQ(Page().m_nIndex, 0u);
    for (int i = 0; i < 4; ++i) Page().OnCommand(IDC_NEXT);
    EXPECT_EQ(Page().m_nIndex, 2u);
    EXPECT_EQ(Box(IDC_EDIT_QUESTION)->GetValue(), "Q3");
    EXPECT_TRUE(dynamic_cast<wxRadioButton*>(Page().GetControl(IDC_RADIO_D))->GetValue());
}

TEST_F(EditPage, NumberBoxJumpsAndClampsAndClearEmptiesTheBoxes) {
    Load(4);
    Box(IDC_NUMBER)->ChangeValue("9");
    Page().OnCommand(IDC_MOVE);
    EXPECT_EQ(Box(IDC_EDIT_QUESTION)->GetValue(), "Q4");
    EXPECT_EQ(Box(IDC_NUMBER)->GetValue(), "4");
    Box(IDC_NUMBER)->ChangeValue("0");
    Page().OnCommand(IDC_MOVE);
    EXPECT_EQ(Box(IDC_EDIT_QUESTION)->GetValue(), "Q4");
    Page().OnCommand(IDC_CLEAR);
    EXPECT_EQ(Box(IDC_EDIT_QUESTION)->GetValue(), "");
    EXPECT_EQ(Box(IDC_EDIT_CHOICE_B)->GetValue(), "");
    EXPECT_EQ(theApp.GetQuestionCount(), 4) << "Clear changes no stored question";
}
