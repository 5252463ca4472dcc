#include "tools/CAboutDlg.h"

#include "platform/Desktop.h"
#include "res/Resources.h"

const char* const kMakerWebPage = kMakerWebButton + 1;

CAboutDlg::CAboutDlg() : CDialog(AboutDialogTemplate()) {
    MapCommand(IDC_WEB_PAGE, &CAboutDlg::OnWebPage);
}

void CAboutDlg::OnWebPage() { Desktop::Current().OpenInBrowser(kMakerWebPage, nullptr); }
