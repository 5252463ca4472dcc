#pragma once
// The option dialog: test size, time limit and the four check-box options.

#include <functional>

#include "files/Options.h"
#include "platform/CButton.h"
#include "platform/CDialog.h"

class COptionDlg : public CDialog {
public:
    // takeOptions puts the options of an OK into force; bWhole tells that every box was
    // accepted (a refused one keeps the dialog open, its previous value in force).
    explicit COptionDlg(std::function<void(const Options&, bool bWhole)> takeOptions);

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

    std::function<void(const Options&, bool bWhole)> m_takeOptions;
};
