#include "pages/CEditPage.h"

#include <algorithm>
#include <utility>

#include "bank/CMerixData.h"
#include "pages/PageNavigation.h"
#include "platform/MessageBox.h"
#include "res/Resources.h"
#include "text/CodePage.h"

CEditPage::CEditPage(CMerixData& data, std::function<void()> bankChanged)
    : CDialog(EditPageTemplate()), m_data(data), m_bankChanged(std::move(bankChanged)) {
    MapCommand(IDC_NEXT, &CEditPage::OnNext);
    MapCommand(IDC_PREV, &CEditPage::OnPrev);
    MapCommand(IDC_ANSWER, &CEditPage::OnAdd);
    MapCommand(IDC_MOVE, &CEditPage::OnMove);
    MapKillFocus(IDC_NUMBER, &CEditPage::OnKillfocusNumber);
    MapCommand(IDC_CLEAR, &CEditPage::OnClear);
    MapCommand(IDC_DELETE, &CEditPage::OnDelete);
}

void CEditPage::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, IDC_EDIT_CHOICE_A, m_strChoiceText[0]);
    DDX_Text(pDX, IDC_EDIT_CHOICE_B, m_strChoiceText[1]);
    DDX_Text(pDX, IDC_EDIT_CHOICE_C, m_strChoiceText[2]);
    DDX_Text(pDX, IDC_EDIT_CHOICE_D, m_strChoiceText[3]);
    DDX_Radio(pDX, IDC_RADIO_A, m_nAnswer);
    DDX_Text(pDX, IDC_COMMENT, m_strCommentText);
    DDX_Text(pDX, IDC_EDIT_QUESTION, m_strQuestionText);
    DDX_QuestionNumber(pDX, IDC_NUMBER, m_nNumber,
                       static_cast<unsigned>(m_data.GetQuestionCount()));
    DDX_Text(pDX, IDC_TOTAL, m_strTotal);
}

BOOL CEditPage::OnInitDialog() {
    CDialog::OnInitDialog();
    m_nAnswer = 0;
    m_nIndex = 0;
    ShowQuestion(0);
    return TRUE;
}

void CEditPage::ShowQuestion(unsigned nIndex) {
    const unsigned count = static_cast<unsigned>(m_data.GetQuestionCount());
    m_strTotal.Format("%u", count);
    if (count == 0) {
        OnClear();
        m_strTotal = "0";
        m_nNumber = 0;
        UpdateData(FALSE);
        return;
    }
    // Callers keep the index in the bank; one beyond it shows the last question.
    nIndex = std::min(nIndex, count - 1);
    const CQuestion* pQuestion = m_data.GetQuestion(static_cast<int>(nIndex));
    m_nIndex = nIndex;
    m_strQuestionText = pQuestion->ShareText(pQuestion->m_strQuestion);
    for (int i = 0; i < 4; ++i)
        m_strChoiceText[i] = pQuestion->ShareText(pQuestion->m_strChoice[i]);
    m_strCommentText = pQuestion->ShareText(pQuestion->m_strComment);
    m_nNumber = nIndex + 1;
    UpdateData(FALSE);
}

void CEditPage::OnClear() {
    m_strQuestionText.Empty();
    for (CString& choice : m_strChoiceText) choice.Empty();
    m_strCommentText.Empty();
    UpdateData(FALSE);
}

void CEditPage::OnAdd() {
    UpdateData(TRUE);
    const unsigned count = static_cast<unsigned>(m_data.GetQuestionCount());
    const unsigned position = std::min(m_nIndex + 1, count);
    m_data.InsertQuestion(
        static_cast<int>(position),
        new CQuestion(m_strQuestionText, m_strChoiceText[0], m_strChoiceText[1], m_strChoiceText[2],
                      m_strChoiceText[3], m_nAnswer, m_strCommentText));
    ShowQuestion(std::min(m_nIndex + 1, count));
    m_bankChanged();
}

void CEditPage::OnDelete() {
    const unsigned count = static_cast<unsigned>(m_data.GetQuestionCount());
    if (count == 0) {
        AfxMessageBox(CodePage::FromUtf8("問題文がありません。"));
        return;
    }
    m_data.RemoveQuestion(static_cast<int>(std::min(m_nIndex, count - 1)));
    const unsigned remaining = count - 1;
    ShowQuestion(remaining == 0 || m_nIndex < remaining - 1 ? m_nIndex : remaining - 1);
    m_bankChanged();
}

void CEditPage::OnNext() {
    if (StepToNext(m_nIndex, static_cast<unsigned>(m_data.GetQuestionCount())))
        ShowQuestion(m_nIndex);
}

void CEditPage::OnPrev() {
    if (StepToPrevious(m_nIndex)) ShowQuestion(m_nIndex);
}

void CEditPage::OnMove() {
    UpdateData(TRUE);
    // In an empty bank there is nothing to show, and the question being typed stays.
    if (TakeJump(m_nNumber, m_strTotal) && m_nNumber > 0) ShowQuestion(m_nNumber - 1);
}

void CEditPage::OnKillfocusNumber() { OnMove(); }
