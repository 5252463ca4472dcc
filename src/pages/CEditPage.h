#pragma once
// The edit page: browse the bank, add a typed question behind the one shown, update the one
// shown in place, delete one.

#include <functional>

#include "platform/CDialog.h"

class CMerixData;

class CEditPage : public CDialog {
public:
    // bankChanged is told of each question added, updated or deleted.
    CEditPage(CMerixData& data, std::function<void()> bankChanged);

    void ShowQuestion(unsigned nIndex);
    // Whether the boxes hold what was not shown in them: typed text not yet added or updated.
    bool HoldsTypedText();
    // Before the boxes are filled anew: with typed text in them, asks whether it may be thrown
    // away. Yes shows the question again, without the typed text; false: keep it.
    bool MayDropTypedText();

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
    void OnUpdate();
    void OnMove();
    void OnKillfocusNumber();
    void OnClear();
    void OnDelete();

    // The choice to store where none of the group is checked: that of the question shown last,
    // which may lie outside (A) to (D).
    int TakenAnswer() const { return m_nAnswer < 0 ? m_nShownAnswer : m_nAnswer; }

    CMerixData& m_data;
    // What ShowQuestion put in the boxes, in the order they are read: the four choices, the
    // comment, the question; anything else in them was typed.
    static constexpr int kShownTexts = 6;
    CString m_shownTexts[kShownTexts];
    bool m_bQuestionShown = false;
    int m_nShownAnswer = 0;
    std::function<void()> m_bankChanged;
};
