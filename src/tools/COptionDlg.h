#pragma once
// The option dialog: test size, time limit and the four check-box options.

#include <functional>

#include "platform/CButton.h"
#include "platform/CDialog.h"
#include "tools/OptionValues.h"

class COptionDlg : public CDialog {
public:
    // takeValues puts the values of an OK into force.
    explicit COptionDlg(std::function<void(const OptionValues&)> takeValues);

    // Shows the values in force.
    void LoadValues(const OptionValues& values);

    unsigned m_nTestCount = 10;
    unsigned m_nTimeLimit = 30;
    int m_bAutoComment = 0;
    int m_bSaveSettings = 0;
    int m_bReopenFile = 0;
    CButton m_btnReopenFile;
    int m_bWeakFirst = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnClickedOk();
    void OnCheckSaveOrReopen();

    std::function<void(const OptionValues&)> m_takeValues;
};
