#pragma once
// The main window: menu, toolbar, the two pages below it, the tool dialogs, the current
// question file and the program's options.

#include <array>
#include <system_error>
#include <utility>
#include <vector>

#include "pages/CAnswerPage.h"
#include "pages/CEditPage.h"
#include "pages/PageHost.h"
#include "platform/CDialog.h"
#include "platform/CImageList.h"
#include "platform/CToolBar.h"
#include "tools/CAboutDlg.h"
#include "tools/CGraph.h"
#include "tools/CMissedDlg.h"
#include "tools/COptionDlg.h"

class CMerixDlg : public CDialog, public PageHost {
public:
    CMerixDlg();
    ~CMerixDlg() override;

    // What LoadQuestionFile returns when the file cannot be opened; 0 when it was loaded.
    static constexpr int kQuestionFileNotOpened = -10;
    // What ReadScoreLog returns when no log could be read; 0 when one was.
    static constexpr int kScoreLogNotOpened = -1;

    // Question file, score log and settings.
    int LoadQuestionFile(const char* pszPath);
    int SaveQuestionFileAs();
    int SaveQuestionFile();
    int ReadScoreLog();
    int WriteScoreLog();
    void LoadSettings();
    void SaveSettings();

    // What the pages call.
    void StartCountdown(unsigned nSeconds) override;
    void StopCountdown() override;
    void OnAnswerMode() override;
    void OnTestAnswerCounted() override;
    void CloseCommentIfAuto() override;
    // The end of a test: the questions with their new counts, then the score log, with one
    // message for whatever could not be saved.
    void SaveTestResults() override;

    HICON OnQueryDragIcon() const { return m_hIcon; }

    // The file named on the command line: opened at start-up in place of the remembered one.
    void SetStartFile(const CString& strPath) { m_strStartFile = strPath; }

    // What the tests see and set of the main window, beyond its commands.
    CAnswerPage& AnswerPage() { return m_answerPage; }
    CEditPage& EditPage() { return m_editPage; }
    CGraph& GraphDialog() { return m_graphDlg; }
    COptionDlg& OptionDialog() { return m_optionDlg; }
    CAboutDlg& AboutDialog() { return m_aboutDlg; }
    CMissedDlg& MissedDialog() { return m_missedDlg; }
    CToolBar& ToolBar() { return m_wndToolBar; }
    // The pictures of the toolbar's buttons: normal, disabled and hot.
    std::array<const CImageList*, 3> ToolbarImages() const {
        return {&m_imlNormal, &m_imlDisabled, &m_imlHot};
    }
    Options& OptionsInForce() { return m_options; }
    const CString& CurrentFile() const { return m_strFileName; }
    void SetCurrentFile(const CString& strPath) { m_strFileName = strPath; }
    bool IsCommentOpen() const { return m_bCommentOpen; }
    UINT_PTR CountdownTimer() const { return m_nTimerId; }

protected:
    BOOL OnInitDialog() override;
    void OnSysCommand(UINT nID, long lParam) override;
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
    void OnDropFiles(const std::vector<CString>& paths) override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnCancel() override;

private:
    HICON m_hIcon;
    CImageList m_imlNormal;
    CImageList m_imlDisabled;
    CImageList m_imlHot;
    bool m_bCommentOpen = false;
    CToolBar m_wndToolBar;
    CAnswerPage m_answerPage;
    CEditPage m_editPage;
    CGraph m_graphDlg;
    COptionDlg m_optionDlg;
    CAboutDlg m_aboutDlg;
    CMissedDlg m_missedDlg;
    CString m_strFileName;  // file system bytes, at most kMaxPathBytes
    UINT_PTR m_nTimerId = 0;
    Options m_options;
    CString m_strStartFile;

    void OnNew();
    void OnOpen();
    void OnSave();
    void OnExit();
    void OnEditMode();
    void OnTest();
    void OnComment();
    void OnGraph();
    void OnOption();
    void OnHelpPage();
    void OnVersion();
    void OnMissed();
    // A question chosen in the most-missed list, shown as the number box's jump shows one.
    void ShowMissedQuestion(unsigned nIndex);

    void ChooseFile();
    void SetupToolbarImages();
    void LoadButtonImages(CImageList& imageList);
    void ShowPage(CDialog& page, bool bShow);
    void CheckModeItems(int nMode);
    // What the window cuts off is hidden too, so that the Tab key passes it by.
    void ShowCommentArea(bool bShow);
    // New, Open and a drop end a running test first: its drawn numbers name the old bank.
    void EndTestBeforeBankChanges();
    // While the bank holds unsaved edits, asks whether to save them first (Yes runs the Save
    // command). False when the user cancels, or the save did not happen: the action stops.
    bool SaveEditsFirst();
    // Takes a path as the current file; a path too long to keep is refused with a message.
    bool TakeFileName(const CString& strPath);
    // Before a file is read: where a save in place was cut short and left it torn, one box
    // offers to put back the contents from before that save (No keeps the file and the copy).
    static void OfferRollback(const char* pszPath);
    // Loads the file named on the command line, else the remembered one. Only a file loaded is
    // the current file: a named one that fails is told in a message and leaves the remembered
    // name to reopen; a remembered one that fails is still the one to reopen if the option is
    // set again.
    void OpenStartFile();
    // Whether a test's end saves the bank into the current file without asking for a name.
    bool SavesInPlace() const;
    // With unsaved edits that a test's end would save, asks once per set of edits whether the
    // test may go on. False: no test.
    bool AgreeThatTestSavesEdits();
    // Loads a chosen or dropped file as the current file; a file that cannot be opened leaves
    // the current file, like the bank, as it was, and gives false.
    bool OpenAsCurrentFile(const CString& strPath);
    // Files that could not be saved during one action, with the reason.
    using SaveFailures = std::vector<std::pair<CString, std::error_code>>;
    void SaveQuestionsAs(SaveFailures& failures);
    void SaveQuestions(SaveFailures& failures);
    // Writes the bank to the current file; a bank saved whole has no unsaved edits left.
    void WriteQuestions(SaveFailures& failures);
    void WriteLog(SaveFailures& failures);
    // Adds a save of pszPath that failed with error to failures.
    static void Collect(const char* pszPath, std::error_code error, SaveFailures& failures);
    // One message box for all of an action's failures; nothing when there were none.
    static void ReportSaveFailures(const SaveFailures& failures);

    // A file to reopen at the next start that is not the current one, never saved into: the one
    // New let go of, or a remembered or named one that could not be loaded.
    CString m_strFileToReopen;
    // Why the last LoadQuestionFile could not load its file.
    std::error_code m_loadError;
    // The current file holds records whose quotes do not pair up, which a save would write
    // reshaped: it is saved only under a name chosen in the save dialog.
    bool m_bSaveNeedsName = false;
};
