/*
 * Lets the user browse the bank and add, update or delete questions, while guarding text that has
 * been typed but not stored. ShowQuestion fills the boxes and keeps a copy of what it put there;
 * HoldsTypedText compares the boxes with that copy, and MayDropTypedText asks before such text is
 * lost. Next, previous, delete and a jump to another question go through that check. Adding and
 * updating read the boxes into the members, change the bank, show the stored question and then
 * call m_bankChanged.
 */
#include "pages/CEditPage.h"

#include <algorithm>
#include <utility>

#include "bank/CMerixData.h"
#include "pages/PageNavigation.h"
#include "platform/CDataExchange.h"
#include "platform/MessageBox.h"
#include "res/Resources.h"
#include "text/CodePage.h"

// The page keeps a reference to data, which must outlive it. bankChanged is called without a
// check, so it must not be empty.
CEditPage::CEditPage(CMerixData& data, std::function<void()> bankChanged)
    : CDialog(EditPageTemplate()), m_data(data), m_bankChanged(std::move(bankChanged)) {
    MapCommand(IDC_NEXT, &CEditPage::OnNext);
    MapCommand(IDC_PREV, &CEditPage::OnPrev);
    MapCommand(IDC_ANSWER, &CEditPage::OnAdd);
    MapCommand(IDC_UPDATE, &CEditPage::OnUpdate);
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
        // OnClear empties the text members, and the copies are emptied below to match, so that
        // blank boxes in an empty bank do not count as typed text.
        OnClear();
        m_strTotal = "0";
        m_nNumber = 0;
        UpdateData(FALSE);
        for (CString& text : m_shownTexts) text.Empty();
        m_bQuestionShown = false;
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
    // The stored answer is kept apart from m_nAnswer, which a read back sets to -1 when no radio
    // button is checked. TakenAnswer then falls back on the stored one.
    m_nAnswer = m_nShownAnswer = pQuestion->m_nAnswer;
    m_nNumber = nIndex + 1;
    UpdateData(FALSE);
    // The copies must follow the order in which HoldsTypedText reads the boxes: choices 0 to 3,
    // comment 4, question 5.
    for (int i = 0; i < 4; ++i) m_shownTexts[i] = m_strChoiceText[i];
    m_shownTexts[4] = m_strCommentText;
    m_shownTexts[5] = m_strQuestionText;
    m_bQuestionShown = true;
}

bool CEditPage::HoldsTypedText() {
    if (!GetWxWindow()) return false;
    // The boxes alone, so that nothing of the page changes and no number is refused.
    CString texts[kShownTexts];
    int nAnswer = 0;
    CDataExchange dx(this, TRUE);
    // Relies on the four choice boxes having consecutive control numbers.
    for (int i = 0; i < 4; ++i) DDX_Text(&dx, IDC_EDIT_CHOICE_A + i, texts[i]);
    DDX_Radio(&dx, IDC_RADIO_A, nAnswer);
    DDX_Text(&dx, IDC_COMMENT, texts[4]);
    DDX_Text(&dx, IDC_EDIT_QUESTION, texts[5]);
    for (int i = 0; i < kShownTexts; ++i)
        if (texts[i] != m_shownTexts[i]) return true;
    // With no question shown, a choice alone is nothing typed.
    const bool bShownInGroup = m_nShownAnswer >= 0 && m_nShownAnswer < 4;
    // A stored answer of 2 expects radio button 2. A stored 7 has no button, so the group is
    // expected to read -1, and the question does not count as changed merely by being shown.
    return m_bQuestionShown && nAnswer != (bShownInGroup ? m_nShownAnswer : -1);
}

bool CEditPage::MayDropTypedText() {
    if (!HoldsTypedText()) return true;
    if (AfxMessageBox(
            CodePage::FromUtf8("入力した内容は追加も更新もされていません。破棄しますか？"),
            MB_YESNO) != IDYES)
        return false;
    // Showing the question again also makes the boxes equal to their copies, so a second check
    // right after this one does not ask again.
    ShowQuestion(m_nIndex);
    return true;
}

void CEditPage::OnClear() {
    m_strQuestionText.Empty();
    for (CString& choice : m_strChoiceText) choice.Empty();
    m_strCommentText.Empty();
    UpdateData(FALSE);
}

// With five questions and index 2 shown, the new one goes in at index 3 and is shown as number 4.
// In an empty bank the minimum makes it index 0. The count is taken before the insertion, so it is
// also the highest index allowed afterwards.
void CEditPage::OnAdd() {
    UpdateData(TRUE);
    const unsigned count = static_cast<unsigned>(m_data.GetQuestionCount());
    const unsigned position = std::min(m_nIndex + 1, count);
    m_data.InsertQuestion(
        static_cast<int>(position),
        new CQuestion(m_strQuestionText, m_strChoiceText[0], m_strChoiceText[1], m_strChoiceText[2],
                      m_strChoiceText[3], TakenAnswer(), m_strCommentText));
    ShowQuestion(std::min(m_nIndex + 1, count));
    m_bankChanged();
}

void CEditPage::OnUpdate() {
    const unsigned count = static_cast<unsigned>(m_data.GetQuestionCount());
    if (count == 0) {
        AfxMessageBox(CodePage::FromUtf8("問題文がありません。"));
        return;
    }
    UpdateData(TRUE);
    const unsigned index = std::min(m_nIndex, count - 1);
    const CQuestion* pOld = m_data.GetQuestion(static_cast<int>(index));
    // The new question takes over the old one's answer counts, so an edit does not reset its
    // statistics. They are read from pOld before ReplaceQuestion runs, and pOld must not be used
    // after it.
    m_data.ReplaceQuestion(static_cast<int>(index),
                           new CQuestion(m_strQuestionText, m_strChoiceText[0], m_strChoiceText[1],
                                         m_strChoiceText[2], m_strChoiceText[3], TakenAnswer(),
                                         m_strCommentText, pOld->m_nAnswered, pOld->m_nCorrect));
    ShowQuestion(index);
    m_bankChanged();
}

void CEditPage::OnDelete() {
    const unsigned count = static_cast<unsigned>(m_data.GetQuestionCount());
    if (count == 0) {
        AfxMessageBox(CodePage::FromUtf8("問題文がありません。"));
        return;
    }
    // Asked before the bank is touched, so a refusal leaves both the question and the typed text
    // in place.
    if (!MayDropTypedText()) return;
    m_data.RemoveQuestion(static_cast<int>(std::min(m_nIndex, count - 1)));
    const unsigned remaining = count - 1;
    // The question that moves into the gap is shown, or the new last one: of five, deleting index
    // 1 shows index 1, and deleting index 4 shows index 3. Testing for 0 first keeps remaining - 1
    // from wrapping.
    ShowQuestion(remaining == 0 || m_nIndex < remaining - 1 ? m_nIndex : remaining - 1);
    m_bankChanged();
}

void CEditPage::OnNext() {
    // A copy is stepped, so that m_nIndex stays on the shown question if the user keeps the text.
    // The step is tried first, so at the last question nothing is asked.
    unsigned nIndex = m_nIndex;
    if (!StepToNext(nIndex, static_cast<unsigned>(m_data.GetQuestionCount())) ||
        !MayDropTypedText())
        return;
    m_nIndex = nIndex;
    ShowQuestion(m_nIndex);
}

void CEditPage::OnPrev() {
    unsigned nIndex = m_nIndex;
    if (!StepToPrevious(nIndex) || !MayDropTypedText()) return;
    m_nIndex = nIndex;
    ShowQuestion(m_nIndex);
}

void CEditPage::OnMove() {
    // The boxes are looked at before the read back takes them into the members.
    const bool bTyped = HoldsTypedText();
    UpdateData(TRUE);
    // In an empty bank there is nothing to show, and the question being typed stays.
    if (!TakeJump(m_nNumber, m_strTotal)) return;
    // Taken now because MayDropTypedText may show the current question again, which sets m_nNumber
    // back to it.
    const unsigned nTarget = m_nNumber - 1;
    // A jump to the question shown keeps what was typed for it; another asks first.
    if (bTyped && (nTarget == m_nIndex || !MayDropTypedText())) {
        // Only the number goes back to the shown question. The refresh writes the typed text, read
        // into the members above, to the boxes unchanged.
        m_nNumber = m_nIndex + 1;
        UpdateData(FALSE);
        return;
    }
    ShowQuestion(nTarget);
}

void CEditPage::OnKillfocusNumber() { OnMove(); }
