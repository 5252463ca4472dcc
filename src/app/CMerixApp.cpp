#include "app/CMerixApp.h"

#include <algorithm>

#include "app/CMerixDlg.h"

// Both in this one file, so that the application object is constructed first.
CMerixApp theApp;
CMerixDlg theDlg;

BOOL CMerixApp::InitInstance() {
    AfxInitRichEdit();
    m_pMainWnd = &theDlg;
    theDlg.DoModal();
    std::fill(std::begin(m_rateHistory), std::end(m_rateHistory), 0);
    // No message loop of our own: the program ends here.
    return FALSE;
}
