/*
 * Shows one question of the bank at a time, checks answers while browsing, and runs the page's
 * side of a timed test. ShowQuestion fills the members, the dialog exchange carries them to the
 * controls, and then the marks are formatted and the question is told to a listener. Handlers that
 * use what the user entered first read it back with UpdateData(TRUE). In a test, OnTestTick counts
 * down and calls OnAnswer at zero, which leads through AnswerTestQuestion to the next question or
 * the result. The countdown, answer mode and saving are reached through the host.
 */
#include "pages/CAnswerPage.h"

#include "bank/CMerixData.h"
#include "bank/QuestionMarks.h"
#include "bank/TestBookkeeping.h"
#include "files/Options.h"
#include "pages/PageHost.h"
#include "pages/PageNavigation.h"
#include "platform/Accessible.h"
#include "platform/MessageBox.h"
#include "res/Resources.h"
#include "text/CodePage.h"

// The page and its result dialog keep references to these arguments, so the host, the data and the
// options must outlive the page.
CAnswerPage::CAnswerPage(PageHost& host, CMerixData& data, const Options& options)
    : CDialog(AnswerPageTemplate()),
      m_resultDlg(data),
      m_host(host),
      m_data(data),
      m_options(options) {
    MapCommand(IDC_NEXT, &CAnswerPage::OnNext);
    MapCommand(IDC_PREV, &CAnswerPage::OnPrev);
    MapCommand(IDC_ANSWER, &CAnswerPage::OnAnswer);
    MapCommand(IDC_MOVE, &CAnswerPage::OnMove);
    MapKillFocus(IDC_NUMBER, &CAnswerPage::OnKillfocusNumber);
    MapCommand(IDC_CHOICE_A, &CAnswerPage::OnClickChoiceA);
    MapCommand(IDC_CHOICE_B, &CAnswerPage::OnClickChoiceB);
    MapCommand(IDC_CHOICE_C, &CAnswerPage::OnClickChoiceC);
    MapCommand(IDC_CHOICE_D, &CAnswerPage::OnClickChoiceD);
}

void CAnswerPage::DoDataExchange(CDataExchange* pDX) {
    DDX_QuestionNumber(pDX, IDC_NUMBER, m_nNumber,
                       static_cast<unsigned>(m_data.GetQuestionCount()));
    DDX_Text(pDX, IDC_CHOICE_A, m_strChoiceText[0]);
    DDX_Text(pDX, IDC_CHOICE_B, m_strChoiceText[1]);
    DDX_Text(pDX, IDC_CHOICE_C, m_strChoiceText[2]);
    DDX_Text(pDX, IDC_CHOICE_D, m_strChoiceText[3]);
    // Only a refresh renames the buttons; a read back leaves the texts shown as they are.
    if (!pDX->m_bSaveAndValidate) NameChoiceButtons();
    DDX_Text(pDX, IDC_COMMENT, m_strCommentText);
    DDX_Text(pDX, IDC_QUESTION, m_strQuestionText);
    DDX_Radio(pDX, IDC_RADIO_A, m_nChoice);
    DDX_Text(pDX, IDC_TOTAL, m_strTotal);
    DDX_Text(pDX, IDC_TIME, m_nTimeLeft);
    DDX_Text(pDX, IDC_TEST_NO, m_nTestNo);
}

BOOL CAnswerPage::OnInitDialog() {
    CDialog::OnInitDialog();
    // ShowQuestion formats and reads the question through m_questionBox, so the box is attached
    // before the first question is shown. The result dialog is created hidden here, and ShowResult
    // later only places, fills and shows it.
    m_questionBox.Attach(GetControl(IDC_QUESTION));
    m_resultDlg.Create(nullptr);
    m_resultDlg.SetWindowPos(&wndTop, 10, 30, 0, 0, SWP_NOSIZE | SWP_HIDEWINDOW);
    m_nChoice = 0;
    m_nIndex = 0;
    ShowQuestion(0);
    return TRUE;
}

void CAnswerPage::ShowQuestion(unsigned nIndex) {
    const unsigned count = static_cast<unsigned>(m_data.GetQuestionCount());
    m_strTotal.Format("%u", count);
    // The index is stored before the range check, so after the message below it can lie outside
    // the bank. Code that uses m_nIndex to fetch a question must check it first, as OnAnswer does.
    m_nIndex = nIndex;
    if (count == 0 && nIndex == 0) {
        m_strQuestionText = " ";
        for (CString& choice : m_strChoiceText) choice.Empty();
        m_strCommentText.Empty();
        m_strTotal = "0";
        m_nNumber = 0;
        UpdateData(FALSE);
        return;
    }
    if (nIndex >= count) {
        AfxMessageBox(CodePage::FromUtf8("問題番号が範囲外です。"));
        m_nNumber = 0;
        UpdateData(FALSE);
        return;
    }
    const CQuestion* pQuestion = m_data.GetQuestion(static_cast<int>(nIndex));
    m_strQuestionText = pQuestion->ShareText(pQuestion->m_strQuestion, " ");
    for (int i = 0; i < 4; ++i)
        m_strChoiceText[i] = pQuestion->ShareText(pQuestion->m_strChoice[i]);
    m_strCommentText = pQuestion->ShareText(pQuestion->m_strComment);
    m_nNumber = nIndex + 1;
    UpdateData(FALSE);
    UpdateData(FALSE);
    // The marks are resolved in the box after the refresh has filled it, and the question is told
    // last, so that a listener hears the resolved text.
    FormatMarks();
    TellQuestion();
}

void CAnswerPage::NameChoiceButtons() {
    for (int i = 0; i < 4; ++i) {
        CString name;
        name.Format("(%c)", 'A' + i);
        name += CodePage::FromUtf8("：");
        if (!m_strChoiceText[i].IsEmpty()) {
            name += " ";
            name += m_strChoiceText[i];
        }
        SetControlName(IDC_RADIO_A + i, name);
    }
}

void CAnswerPage::TellTimeLeft() {
    // Every second would drown the question; two warnings leave time to answer.
    if (m_nTimeLeft != 10 && m_nTimeLeft != 5) return;
    CString text;
    text.Format("%u", m_nTimeLeft);
    TellThroughFocus(
        CodePage::ToWide(CodePage::FromUtf8("残り ") + text + CodePage::FromUtf8(" 秒")));
}

void CAnswerPage::TellQuestion() {
    // Returning before m_toldQuestion is set leaves the question untold, so it can still be told
    // once the page is visible.
    if (!IsWindowVisible()) return;
    CString heading;
    heading.Format("%u / %s", m_nNumber, m_strTotal.GetString());
    heading = CodePage::FromUtf8("問題 ") + heading + CodePage::FromUtf8("：");
    std::wstring text = m_questionBox.GetShownText();
    // The box's text begins with a blank of its own.
    if (!text.empty() && text.front() == L' ') text.erase(0, 1);
    text.insert(0, CodePage::ToWide(heading));
    // The page shows a question again after most steps; it is told once.
    if (text == m_toldQuestion) return;
    m_toldQuestion = text;
    TellThroughFocus(text);
}

void CAnswerPage::FormatMarks() {
    const MarkedText marked = ResolveMarks(m_questionBox.GetShownText());
    m_questionBox.ShowFormatted(marked.text, marked.underlines);
}

void CAnswerPage::SetTime(unsigned nSeconds) {
    m_nTimeLeft = nSeconds;
    UpdateData(FALSE);
    // The refresh above writes the question text into its box again; showing the question reloads
    // it from the bank and formats its marks anew.
    ShowQuestion(m_nIndex);
}

void CAnswerPage::OnNext() {
    m_host.CloseCommentIfAuto();
    // A test fixes the order of its questions, so browsing is off while it runs; the comment area
    // is closed all the same.
    if (m_data.m_nMode == MODE_TEST) return;
    if (StepToNext(m_nIndex, static_cast<unsigned>(m_data.GetQuestionCount())))
        ShowQuestion(m_nIndex);
}

void CAnswerPage::OnPrev() {
    m_host.CloseCommentIfAuto();
    if (m_data.m_nMode == MODE_TEST) return;
    if (StepToPrevious(m_nIndex)) ShowQuestion(m_nIndex);
}

void CAnswerPage::OnMove() {
    UpdateData(TRUE);
    // The box counts from 1 and the index from 0: 7 shows index 6. TakeJump lowers a number beyond
    // the total, so 25 in a bank of 20 shows the last question.
    if (TakeJump(m_nNumber, m_strTotal)) ShowQuestion(m_nNumber - 1);
}

void CAnswerPage::OnKillfocusNumber() { OnMove(); }

void CAnswerPage::ClickChoice(int nChoice) {
    // The member is set before the refresh, which would otherwise check the previous radio button
    // again.
    m_nChoice = nChoice;
    UpdateData(FALSE);
    ShowQuestion(m_nIndex);
}

BOOL CAnswerPage::OnCharHook(UINT nChar, UINT nModifiers, int nFocusID) {
    const int nChoice = ChoiceOfKey(nChar, nModifiers, nFocusID);
    if (nChoice < 0) return FALSE;
    PickChoice(nChoice);
    return TRUE;
}

// Letters work with or without Shift, and also in the number box: B gives 1. Digits work only
// without modifiers and outside the number box: 3 gives 2 there. Other keys give -1, which lets
// OnCharHook pass them on as not handled.
int CAnswerPage::ChoiceOfKey(UINT nChar, UINT nModifiers, int nFocus) {
    // Text is typed in the question and comment boxes, digits in the number box.
    if (nFocus == IDC_QUESTION || nFocus == IDC_COMMENT) return -1;
    if (nChar >= 'A' && nChar <= 'D' && (nModifiers & ~MOD_SHIFT) == 0)
        return static_cast<int>(nChar - 'A');
    if (nChar >= '1' && nChar <= '4' && nModifiers == 0 && nFocus != IDC_NUMBER)
        return static_cast<int>(nChar - '1');
    return -1;
}

void CAnswerPage::PickChoice(int nChoice) {
    // As a click on the radio button: the choice first, since leaving the number box jumps,
    // and the jump's refresh writes the page's choice back into the radio group.
    m_nChoice = nChoice;
    CheckRadioButton(IDC_RADIO_A, IDC_RADIO_D, IDC_RADIO_A + nChoice);
    GotoDlgCtrl(IDC_ANSWER);
}

void CAnswerPage::OnAnswer() {
    m_host.CloseCommentIfAuto();
    const unsigned count = static_cast<unsigned>(m_data.GetQuestionCount());
    if (count == 0) return;
    // Takes the checked radio button into m_nChoice before either kind of check uses it.
    UpdateData(TRUE);
    if (m_data.m_nMode == MODE_TEST) {
        AnswerTestQuestion();
        return;
    }
    // After a refused number the index may lie outside the bank: nothing to check then.
    if (m_nIndex >= count) return;
    // While browsing, a right answer moves on by way of OnNext, which stays put at the last
    // question. A wrong one leaves the question as it is for another try.
    if (m_nChoice == m_data.GetQuestion(static_cast<int>(m_nIndex))->m_nAnswer)
        OnNext();
    else
        AfxMessageBox(CodePage::FromUtf8("不正解"));
}

// BeginTest comes first, since TestQuestionIndex then turns position 0 of the test into an index
// in the bank.
void CAnswerPage::StartTest() {
    BeginTest(m_data);
    m_nTestPos = 0;
    // The test's first question is told even where the page showed it already.
    m_toldQuestion.clear();
    ShowQuestion(TestQuestionIndex(m_data, m_nTestPos));
    m_nTimeLeft = m_options.timeLimit;
    UpdateData(FALSE);
    ShowQuestion(m_nIndex);
}

// Returns true while time is left. At zero it answers with the choice currently checked and
// returns false, even where that answer has started the countdown for a next question.
bool CAnswerPage::OnTestTick() {
    // Without this read back, the refresh below would overwrite a choice the user has made since
    // the last one.
    UpdateData(TRUE);
    m_nTimeLeft = CountDown(m_nTimeLeft);
    UpdateData(FALSE);
    TellTimeLeft();
    if (m_nTimeLeft > 0) return true;
    // Stopped before answering, because AnswerTestQuestion starts the countdown again when another
    // question follows, and a start does nothing while the timer runs.
    m_host.StopCountdown();
    OnAnswer();
    return false;
}

// RecordTestAnswer decides the outcome: a stale answer only returns to answer mode, Next shows the
// following question with a full time limit, and anything else ends the test with its result.
void CAnswerPage::AnswerTestQuestion() {
    const TestAnswer answer = RecordTestAnswer(m_data, m_nTestPos, m_nChoice);
    if (answer.step == TestAnswer::Stale) {
        m_host.OnAnswerMode();
        return;
    }
    if (!answer.right) {
        // No second may pass while the user reads the message.
        m_host.StopCountdown();
        AfxMessageBox(CodePage::FromUtf8("不正解"));
    }
    if (answer.step == TestAnswer::Next) {
        ++m_nTestPos;
        ShowQuestion(TestQuestionIndex(m_data, m_nTestPos));
        // The position counts from 0, so after the step it equals the number of questions
        // answered: 1 once the first is done.
        m_nTestNo = m_nTestPos;
        UpdateData(FALSE);
        m_nTimeLeft = m_options.timeLimit;
        UpdateData(FALSE);
        ShowQuestion(m_nIndex);
        // Needed after a wrong answer or a timeout, which stopped the countdown; after a right
        // answer in time it still runs and this changes nothing.
        m_host.StartCountdown(1);
        m_host.OnTestAnswerCounted();
        return;
    }
    m_host.OnAnswerMode();
    m_nTimeLeft = m_options.timeLimit;
    UpdateData(FALSE);
    ShowQuestion(m_nIndex);
    m_host.StopCountdown();
    // ShowResult finishes the test and its score, so it must run before the results are saved.
    m_resultDlg.ShowResult();
    m_host.SaveTestResults();
    m_host.OnTestAnswerCounted();
}
