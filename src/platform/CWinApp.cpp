#include "platform/CWinApp.h"

#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/utils.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/TestHooks.h"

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

namespace {
// A toolkit assertion is a fault of ours: report it on the terminal instead of in a dialog
// that nobody may be there to close, and under the tests stop at once.
void ReportAssertion(const wxString& file, int line, const wxString& func, const wxString& cond,
                     const wxString& msg) {
    std::fprintf(stderr, "toolkit assertion at %s:%d in %s: %s %s\n", file.utf8_str().data(), line,
                 func.utf8_str().data(), cond.utf8_str().data(), msg.utf8_str().data());
    if (TestHooks::Enabled()) std::abort();
}

// The default theme draws the marks of checked boxes and radio buttons from SVG pictures, and
// the first one shown loads an SVG renderer with an XML parser and Unicode tables, about a tenth
// of the program's start-up. The theme carries the same marks as pre-rendered PNGs (its fallback
// where SVG cannot be loaded), which give the same pixels at scale 1, so there the theme's rules
// are restated with those alone.
constexpr const char* kThemeAssets = "/org/gtk/libgtk/theme/Adwaita/assets/";
constexpr const char* kMarkPictures[] = {
    "check-symbolic.symbolic.png", "dash-symbolic.symbolic.png", "bullet-symbolic.symbolic.png"};
constexpr const char* kPngMarks = R"(
check:checked { -gtk-icon-source: -gtk-recolor(url("resource://%scheck-symbolic.symbolic.png")); }
check:indeterminate, radio:indeterminate {
  -gtk-icon-source: -gtk-recolor(url("resource://%sdash-symbolic.symbolic.png")); }
radio:checked { -gtk-icon-source: -gtk-recolor(url("resource://%sbullet-symbolic.symbolic.png")); }
.view.content-view.check:checked:not(list), iconview.content-view.check:checked:not(list),
.content-view:not(list) check:checked { -gtk-icon-source: -gtk-icontheme('object-select-symbolic'); }
)";

void UsePngMarksOfTheDefaultTheme() {
    GdkScreen* pScreen = gdk_screen_get_default();
    GdkDisplay* pDisplay = gdk_display_get_default();
    GdkMonitor* pMonitor = pDisplay ? gdk_display_get_monitor(pDisplay, 0) : nullptr;
    if (!pScreen || !pMonitor || gdk_monitor_get_scale_factor(pMonitor) != 1) return;
    gchar* pszTheme = nullptr;
    g_object_get(gtk_settings_get_default(), "gtk-theme-name", &pszTheme, nullptr);
    const bool bDefaultTheme = pszTheme && (std::strcmp(pszTheme, "Adwaita") == 0 ||
                                            std::strcmp(pszTheme, "Adwaita-dark") == 0);
    g_free(pszTheme);
    if (!bDefaultTheme) return;
    for (const char* pszPicture : kMarkPictures) {
        gchar* pszPath = g_strconcat(kThemeAssets, pszPicture, nullptr);
        const gboolean bFound =
            g_resources_get_info(pszPath, G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr, nullptr, nullptr);
        g_free(pszPath);
        if (!bFound) return;
    }
    gchar* pszCss = g_strdup_printf(kPngMarks, kThemeAssets, kThemeAssets, kThemeAssets);
    GtkCssProvider* pProvider = gtk_css_provider_new();
    if (gtk_css_provider_load_from_data(pProvider, pszCss, -1, nullptr))
        gtk_style_context_add_provider_for_screen(pScreen, GTK_STYLE_PROVIDER(pProvider),
                                                  GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(pProvider);
    g_free(pszCss);
}

}  // namespace

bool InitWindowSystem(int& argc, char** argv) {
    if (wxTheApp) return true;
    wxSetAssertHandler(ReportAssertion);
    if (!wxEntryStart(argc, argv)) return false;
    // Numbers in our files use a full stop whatever the user's locale says.
    std::setlocale(LC_NUMERIC, "C");
    UsePngMarksOfTheDefaultTheme();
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
    // Also deletes the windows whose destruction was deferred.
    wxTheApp->ProcessIdle();
}

int AfxWinMain(int argc, char** argv) {
    if (!InitWindowSystem(argc, argv)) return 1;
    if (CWinApp* pApp = AfxGetApp()) pApp->InitInstance();
    ShutdownWindowSystem();
    return 0;
}
