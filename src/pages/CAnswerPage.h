#pragma once
// The answer page: one question at a time with its marks labelled, its choices and comment;
// browsing, answer checking, and the page's side of a timed test.

#include <string>

#include "pages/CResultDlg.h"
#include "platform/CDialog.h"
#include "platform/CRichEditCtrl.h"

class CMerixData;
class PageHost;
struct Options;

class CAnswerPage : public CDialog {
public:
    // The options are the main window's, read where a test needs its time limit.
    CAnswerPage(PageHost& host, CMerixData& data, const Options& options);

    void ShowQuestion(unsigned nIndex);
    void SetTime(unsigned nSeconds);
    void OnNext();
    void OnPrev();
    void OnAnswer();
    void StartTest();
    bool OnTestTick();

    CResultDlg m_resultDlg;
    unsigned m_nIndex = 0;
    unsigned m_nTestPos = 0;
    CString m_strChoiceText[4];
    CString m_strCommentText;
    CString m_strQuestionText;
    int m_nChoice = 0;
    unsigned m_nNumber = 0;
    CString m_strTotal;
    unsigned m_nTimeLeft = 0;
    unsigned m_nTestNo = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCharHook(UINT nChar, UINT nModifiers, int nFocusID) override;

private:
    void OnMove();
    void OnKillfocusNumber();
    void OnClickChoiceA() { ClickChoice(0); }
    void OnClickChoiceB() { ClickChoice(1); }
    void OnClickChoiceC() { ClickChoice(2); }
    void OnClickChoiceD() { ClickChoice(3); }
    void ClickChoice(int nChoice);
    // The choice a key picks in the control nFocusID, or -1.
    static int ChoiceOfKey(UINT nChar, UINT nModifiers, int nFocusID);
    void PickChoice(int nChoice);
    void FormatMarks();
    // Each radio button is read with its letter and its choice's text.
    void NameChoiceButtons();
    // A listener hears each question shown, through the control they are on.
    void TellQuestion();
    // A listener hears the seconds left at 10 and at 5.
    void TellTimeLeft();
    void AnswerTestQuestion();

    PageHost& m_host;
    CMerixData& m_data;
    const Options& m_options;
    CRichEditCtrl m_questionBox;
    std::wstring m_toldQuestion;
};
