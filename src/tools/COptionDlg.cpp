#include "tools/COptionDlg.h"

#include <utility>

#include "res/Resources.h"

COptionDlg::COptionDlg(std::function<void(const OptionValues&)> takeValues)
    : CDialog(OptionDialogTemplate()), m_takeValues(std::move(takeValues)) {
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
    DDX_Check(pDX, IDC_WEAK_FIRST, m_bWeakFirst);
}

void COptionDlg::LoadValues(const OptionValues& values) {
    m_nTestCount = values.testCount;
    m_nTimeLimit = values.timeLimit;
    m_bAutoComment = values.autoComment ? 1 : 0;
    m_bSaveSettings = values.saveSettings ? 1 : 0;
    m_bReopenFile = values.reopenFile ? 1 : 0;
    m_bWeakFirst = values.weakFirst ? 1 : 0;
    UpdateData(FALSE);
}

void COptionDlg::OnClickedOk() {
    // A refused box keeps its previous member, so whatever was read before it takes effect.
    UpdateData(TRUE);
    m_takeValues({m_nTestCount, m_nTimeLimit, m_bAutoComment != 0, m_bSaveSettings != 0,
                  m_bReopenFile != 0, m_bWeakFirst != 0});
    CDialog::OnOK();
}

void COptionDlg::OnCheckSaveOrReopen() {
    UpdateData(TRUE);
    // Without saving, reopening has no effect; the look says so.
    m_btnReopenFile.SetState(m_bSaveSettings == 0 ? TRUE : FALSE);
}
