#include "tools/COptionDlg.h"

#include "app/CMerixApp.h"
#include "app/CMerixDlg.h"
#include "res/Resources.h"

COptionDlg::COptionDlg() : CDialog(OptionDialogTemplate()) {}

void COptionDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, IDC_TEST_COUNT, m_nTestCount);
    DDX_Text(pDX, IDC_TIME_LIMIT, m_nTimeLimit);
    DDX_Check(pDX, IDC_AUTO_COMMENT, m_bAutoComment);
    DDX_Check(pDX, IDC_SAVE_SETTINGS, m_bSaveSettings);
    DDX_Check(pDX, IDC_REOPEN_FILE, m_bReopenFile);
    DDX_Control(pDX, IDC_REOPEN_FILE, m_btnReopenFile);
}

void COptionDlg::LoadValues() {
    m_nTestCount = theDlg.m_nTestCount;
    m_nTimeLimit = theDlg.m_answerPage.m_nTimeLimit;
    m_bAutoComment = theDlg.m_bAutoComment ? 1 : 0;
    m_bSaveSettings = theDlg.m_bSaveSettings ? 1 : 0;
    m_bReopenFile = theDlg.m_bReopenFile ? 1 : 0;
    UpdateData(FALSE);
}
