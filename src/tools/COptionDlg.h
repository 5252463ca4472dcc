#pragma once
// The option dialog: test size, time limit and the four check-box options.

#include <functional>

#include "files/Options.h"
#include "platform/CButton.h"
#include "platform/CDialog.h"

class COptionDlg : public CDialog {
public:
    // takeOptions puts the options of an OK into force.
    explicit COptionDlg(std::function<void(const Options&)> takeOptions);

    // Shows the options in force.
    void LoadValues(const Options& options);

    // What the boxes showed at the last refresh or read back.
    Options m_shown;
    CButton m_btnReopenFile;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnClickedOk();
    void OnCheckSaveOrReopen();

    std::function<void(const Options&)> m_takeOptions;
};
