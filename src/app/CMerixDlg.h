#pragma once
// The main window: menu, toolbar, the two pages below it, the tool dialogs, the current
// question file and the program's options.

#include <system_error>
#include <utility>
#include <vector>

#include "pages/CAnswerPage.h"
#include "pages/CEditPage.h"
#include "platform/CDialog.h"
#include "platform/CImageList.h"
#include "platform/CToolBar.h"
#include "tools/CAboutDlg.h"
#include "tools/CGraph.h"
#include "tools/COptionDlg.h"

class CMerixDlg : public CDialog {
public:
    CMerixDlg();
    ~CMerixDlg() override;

    // Question file, score log and settings.
    int LoadQuestionFile(const char* pszPath);
    int SaveQuestionFileAs();
    int SaveQuestionFile();
    int ReadScoreLog();
    int WriteScoreLog();
    // The end of a test: the questions with their new counts, then the score log, with one
    // message for whatever could not be saved.
    void SaveTestResults();
    void LoadSettings();
    void SaveSettings();

    // Commands and operations the pages call.
    void OnAnswerMode();
    void OnEditMode();
    void OnComment();
    void RedrawGraph();
    void StartCountdown(unsigned nSeconds);
    void StopCountdown();

    HICON OnQueryDragIcon() const { return m_hIcon; }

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
    CString m_strFileName;  // file system bytes, at most kMaxPathBytes
    // The file New let go of: still the one to reopen at the next start, never saved into.
    CString m_strFileBeforeNew;
    UINT_PTR m_nTimerId = 0;
    bool m_bSaveSettings = false;
    bool m_bReopenFile = false;
    unsigned m_nTestCount = 0;
    bool m_bAutoComment = false;

protected:
    BOOL OnInitDialog() override;
    void OnSysCommand(UINT nID, long lParam) override;
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
    void OnDropFiles(const std::vector<CString>& paths) override;
    void OnTimer(UINT_PTR nIDEvent) override;

private:
    void OnNew();
    void OnOpen();
    void OnSave();
    void OnExit();
    void OnTest();
    void OnGraph();
    void OnOption();
    void OnHelpPage();
    void OnVersion();

    bool ChooseFile();
    void SetupToolbarImages();
    void LoadButtonImages(CImageList& imageList);
    void ShowPage(CDialog& page, bool bShow);
    void CheckModeItems(int nMode);
    // New, Open and a drop end a running test first: its drawn numbers name the old bank.
    void EndTestBeforeBankChanges();
    // Takes a path as the current file; a path too long to keep is refused with a message.
    bool TakeFileName(const CString& strPath);
    // Loads a chosen or dropped file as the current file; a file that cannot be opened leaves
    // the current file, like the bank, as it was.
    bool OpenAsCurrentFile(const CString& strPath);
    // Files that could not be saved during one action, with the reason.
    using SaveFailures = std::vector<std::pair<CString, std::error_code>>;
    // False when the user cancelled the save dialog or the name was refused.
    bool SaveQuestionsAs(SaveFailures& failures);
    void SaveQuestions(SaveFailures& failures);
    void WriteLog(SaveFailures& failures);
    static void WriteCollecting(const char* pszPath, const std::string& bytes,
                                SaveFailures& failures);
    // One message box for all of an action's failures; nothing when there were none.
    static void ReportSaveFailures(const SaveFailures& failures);
};
