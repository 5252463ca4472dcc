#pragma once
// The edit page: browse the bank, add a typed question behind the one shown, delete one.

#include <functional>

#include "platform/CDialog.h"

class CMerixData;

class CEditPage : public CDialog {
public:
    // bankChanged is told of each question added or deleted.
    CEditPage(CMerixData& data, std::function<void()> bankChanged);

    void ShowQuestion(unsigned nIndex);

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
    void OnNext();
    void OnPrev();
    void OnAdd();
    void OnMove();
    void OnKillfocusNumber();
    void OnClear();
    void OnDelete();

    CMerixData& m_data;
    std::function<void()> m_bankChanged;
};
