#pragma once
// The edit page: browse the bank, add a typed question behind the one shown, delete one.

#include "platform/CDialog.h"

class CEditPage : public CDialog {
public:
    CEditPage();

    void ShowQuestion(unsigned nIndex);
    void OnNext();
    void OnPrev();

    unsigned m_nIndex = 0;
    CString m_strChoiceText[4];
    int m_nAnswer = 0;
    CString m_strCommentText;
    CString m_strQuestionText;
    unsigned m_nNumber = 0;
    CString m_strTotal;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnAdd();
    void OnMove();
    void OnKillfocusNumber();
    void OnClear();
    void OnDelete();
};
