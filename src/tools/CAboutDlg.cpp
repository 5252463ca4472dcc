/*
 * Routes the version dialog's help button to the callback handed in at construction.
 */
#include "tools/CAboutDlg.h"

#include <utility>

#include "res/Resources.h"

CAboutDlg::CAboutDlg(std::function<void()> openHelp)
    : CDialog(AboutDialogTemplate()), m_openHelp(std::move(openHelp)) {
    MapCommand(IDC_ABOUT_HELP, &CAboutDlg::OnHelpPage);
}

void CAboutDlg::OnHelpPage() { m_openHelp(); }
