#include "platform/CWinApp.h"

#include <pango/pangocairo.h>
#include <wx/app.h>
#include <wx/init.h>

#include <clocale>
#include <cstdio>

#include "platform/StyleSheet.h"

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

CWnd* AfxGetMainWnd() { return g_pApp ? g_pApp->m_pMainWnd : nullptr; }

BOOL AfxInitRichEdit() { return TRUE; }

namespace {
// A toolkit assertion is a fault of ours: report it on the terminal instead of in a dialog
// that nobody may be there to close.
void ReportAssertion(const wxString& file, int line, const wxString& func, const wxString& cond,
                     const wxString& msg) {
    std::fprintf(stderr, "toolkit assertion at %s:%d in %s: %s %s\n", file.utf8_str().data(), line,
                 func.utf8_str().data(), cond.utf8_str().data(), msg.utf8_str().data());
}
}  // namespace

bool InitWindowSystem(int& argc, char** argv) {
    if (wxTheApp) return true;
    if (!wxEntryStart(argc, argv)) return false;
    // The font map reads the font configuration on a thread of its own, but only once it is
    // first asked for, by the first text measured, and then waits for it; asked for now, the
    // reading overlaps the style sheet and the building of the window. Not before the toolkit's
    // start: that adds to the environment, and a thread reading the environment meanwhile may
    // crash.
    pango_cairo_font_map_get_default();
    // Numbers in our files use a full stop whatever the user's locale says.
    std::setlocale(LC_NUMERIC, "C");
    InstallStyleSheet();
    wxTheApp->CallOnInit();
    return true;
}

void ShutdownWindowSystem() {
    if (wxTheApp) wxEntryCleanup();
}

int AfxWinMain(int argc, char** argv) {
    wxSetAssertHandler(ReportAssertion);
    if (!InitWindowSystem(argc, argv)) return 1;
    if (CWinApp* pApp = AfxGetApp()) pApp->InitInstance();
    ShutdownWindowSystem();
    return 0;
}
