#pragma once
// The application object: runs the main window for the whole life of the program and holds
// the run-wide data (question bank, mode, test lists, score history).

#include "bank/CMerixData.h"
#include "platform/CWinApp.h"

class CMerixApp : public CWinApp, public CMerixData {
public:
    BOOL InitInstance() override;
};

// The two global objects, constructed in this order and destroyed in the reverse.
extern CMerixApp theApp;
class CMerixDlg;
extern CMerixDlg theDlg;
