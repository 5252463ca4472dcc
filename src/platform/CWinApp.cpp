#include "platform/CWinApp.h"

#include <wx/app.h>
#include <wx/init.h>
#include <wx/utils.h>

#include <clocale>

namespace {

CWinApp* g_pApp = nullptr;

class LayerApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(LayerApp);

CWinApp::CWinApp() { g_pApp = this; }

CWinApp::~CWinApp() {
    if (g_pApp == this) g_pApp = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }

CWinApp* AfxGetApp() { return g_pApp; }

BOOL AfxInitRichEdit() { return TRUE; }

bool InitWindowSystem(int& argc, char** argv) {
    if (wxTheApp) return true;
    if (!wxEntryStart(argc, argv)) return false;
    // Numbers in our files use a full stop whatever the user's locale says.
    std::setlocale(LC_NUMERIC, "C");
    wxTheApp->CallOnInit();
    return true;
}

void ShutdownWindowSystem() {
    if (wxTheApp) wxEntryCleanup();
}

void PumpWindowEvents() {
    if (!wxTheApp) return;
    for (int i = 0; i < 5; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxYield();
    }
}

int AfxWinMain(int argc, char** argv) {
    if (!InitWindowSystem(argc, argv)) return 1;
    if (CWinApp* pApp = AfxGetApp()) pApp->InitInstance();
    ShutdownWindowSystem();
    return 0;
}
