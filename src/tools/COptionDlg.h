#pragma once
// The option dialog: test size, time limit and the three check-box options.

#include "platform/CButton.h"
#include "platform/CDialog.h"

class COptionDlg : public CDialog {
public:
    COptionDlg();

    // Takes the values in force from the main window and the answer page.
    void LoadValues();

    unsigned m_nTestCount = 10;
    unsigned m_nTimeLimit = 30;
    int m_bAutoComment = 0;
    int m_bSaveSettings = 0;
    int m_bReopenFile = 0;
    CButton m_btnReopenFile;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnClickedOk();
    void OnCheckSaveOrReopen();
};
