#include "tools/COptionDlg.h"

#include "app/CMerixApp.h"
#include "app/CMerixDlg.h"
#include "res/Resources.h"

COptionDlg::COptionDlg() : CDialog(OptionDialogTemplate()) {
    MapCommand(IDOK, &COptionDlg::OnClickedOk);
    MapCommand(IDC_SAVE_SETTINGS, &COptionDlg::OnCheckSaveOrReopen);
    MapCommand(IDC_REOPEN_FILE, &COptionDlg::OnCheckSaveOrReopen);
}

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

void COptionDlg::OnClickedOk() {
    // A refused box keeps its previous member, so whatever was read before it takes effect.
    UpdateData(TRUE);
    theDlg.m_nTestCount = m_nTestCount;
    theDlg.m_answerPage.m_nTimeLimit = m_nTimeLimit;
    theDlg.m_bAutoComment = m_bAutoComment != 0;
    theDlg.m_bSaveSettings = m_bSaveSettings != 0;
    theDlg.m_bReopenFile = m_bReopenFile != 0;
    CDialog::OnOK();
}

void COptionDlg::OnCheckSaveOrReopen() {
    UpdateData(TRUE);
    // Without saving, reopening has no effect; the look says so.
    m_btnReopenFile.SetState(m_bSaveSettings == 0 ? TRUE : FALSE);
}
