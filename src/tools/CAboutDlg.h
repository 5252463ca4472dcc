#pragma once
// The version dialog: icon, name and version, the maker's line and the web page button.

#include "platform/CDialog.h"

// The maker's web page, opened by the version dialog's button.
extern const char* const kMakerWebPage;

class CAboutDlg : public CDialog {
public:
    CAboutDlg();

private:
    void OnWebPage();
};
