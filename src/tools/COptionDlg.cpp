#include "tools/COptionDlg.h"

#include <utility>

#include "res/Resources.h"

COptionDlg::COptionDlg(std::function<void(const Options&, bool bWhole)> takeOptions)
    : CDialog(OptionDialogTemplate()), m_takeOptions(std::move(takeOptions)) {
    MapCommand(IDOK, &COptionDlg::OnClickedOk);
    MapCommand(IDC_SAVE_SETTINGS, &COptionDlg::OnCheckSaveOrReopen);
    MapCommand(IDC_REOPEN_FILE, &COptionDlg::OnCheckSaveOrReopen);
}

void COptionDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, IDC_TEST_COUNT, m_shown.testCount);
    DDX_Text(pDX, IDC_TIME_LIMIT, m_shown.timeLimit);
    DDX_Check(pDX, IDC_AUTO_COMMENT, m_shown.autoComment);
    DDX_Check(pDX, IDC_SAVE_SETTINGS, m_shown.saveSettings);
    DDX_Check(pDX, IDC_REOPEN_FILE, m_shown.reopenFile);
    DDX_Control(pDX, IDC_REOPEN_FILE, m_btnReopenFile);
    DDX_Check(pDX, IDC_WEAK_FIRST, m_shown.weakFirst);
}

void COptionDlg::LoadValues(const Options& options) {
    m_shown = options;
    UpdateData(FALSE);
}

void COptionDlg::OnClickedOk() {
    // A refused box keeps its previous value, so whatever was read before it takes effect.
    const bool bWhole = UpdateData(TRUE) != FALSE;
    m_takeOptions(m_shown, bWhole);
    CDialog::OnOK();
}

void COptionDlg::OnCheckSaveOrReopen() {
    UpdateData(TRUE);
    // Without saving, reopening has no effect; the look says so.
    m_btnReopenFile.SetState(m_shown.saveSettings ? FALSE : TRUE);
}
