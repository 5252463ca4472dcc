#pragma once
// The version dialog: icon, name and version, the maker's line and a button to the help page.

#include <functional>

#include "platform/CDialog.h"

class CAboutDlg : public CDialog {
public:
    // openHelp opens the help page, as the Help command does.
    explicit CAboutDlg(std::function<void()> openHelp);

private:
    void OnHelpPage();

    std::function<void()> m_openHelp;
};
