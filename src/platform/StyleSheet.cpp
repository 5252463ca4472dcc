#include "platform/StyleSheet.h"

#include <gtk/gtk.h>
#include <wx/window.h>

#include <cstring>
#include <set>
#include <string>

namespace {

constexpr const char* kStyleClass = "merix-dialog";
constexpr const char* kOpaqueClass = "merix-opaque";

// The toolkit's theme pads its controls for touch-sized targets; our templates size them as
// the classic desktop does (a 23-pixel button, a 20-pixel entry, a 13-pixel radio mark).
constexpr const char* kDialogRules = R"css(
.merix-dialog button {
    min-height: 0;
    min-width: 0;
    padding: 0 4px;
}
.merix-dialog entry {
    min-height: 0;
    padding: 0 2px;
}
.merix-dialog radiobutton,
.merix-dialog checkbutton {
    min-height: 0;
    padding: 0;
}
.merix-dialog radio,
.merix-dialog check {
    min-width: 11px;
    min-height: 11px;
    margin: 0;
}
.merix-dialog radiobutton label,
.merix-dialog checkbutton label {
    margin: 0 0 0 3px;
    padding: 0;
}
.merix-dialog label.merix-opaque {
    background-color: @theme_bg_color;
}
.merix-dialog toolbar {
    padding: 0;
}
.merix-dialog toolbar button {
    min-height: 0;
    min-width: 0;
    padding: 2px;
}
)css";

// The default theme draws the marks of checked boxes and radio buttons from SVG pictures, and
// the first one shown loads an SVG renderer with an XML parser and Unicode tables, about a tenth
// of the program's start-up. The theme carries the same marks as pre-rendered PNGs (its fallback
// where SVG cannot be loaded), which give the same pixels at scale 1, so there the theme's rules
// are restated with those alone. They reach every window, message boxes included.
constexpr const char* kThemeAssets = "/org/gtk/libgtk/theme/Adwaita/assets/";
constexpr const char* kMarkPictures[] = {
    "check-symbolic.symbolic.png", "dash-symbolic.symbolic.png", "bullet-symbolic.symbolic.png"};
constexpr const char* kPngMarkRules = R"(
check:checked { -gtk-icon-source: -gtk-recolor(url("resource://%scheck-symbolic.symbolic.png")); }
check:indeterminate, radio:indeterminate {
  -gtk-icon-source: -gtk-recolor(url("resource://%sdash-symbolic.symbolic.png")); }
radio:checked { -gtk-icon-source: -gtk-recolor(url("resource://%sbullet-symbolic.symbolic.png")); }
.view.content-view.check:checked:not(list), iconview.content-view.check:checked:not(list),
.content-view:not(list) check:checked { -gtk-icon-source: -gtk-icontheme('object-select-symbolic'); }
)";

bool DefaultThemeHasPngMarks() {
    GdkDisplay* pDisplay = gdk_display_get_default();
    GdkMonitor* pMonitor = pDisplay ? gdk_display_get_monitor(pDisplay, 0) : nullptr;
    if (!pMonitor || gdk_monitor_get_scale_factor(pMonitor) != 1) return false;
    gchar* pszTheme = nullptr;
    g_object_get(gtk_settings_get_default(), "gtk-theme-name", &pszTheme, nullptr);
    const bool bDefaultTheme = pszTheme && (std::strcmp(pszTheme, "Adwaita") == 0 ||
                                            std::strcmp(pszTheme, "Adwaita-dark") == 0);
    g_free(pszTheme);
    if (!bDefaultTheme) return false;
    for (const char* pszPicture : kMarkPictures) {
        gchar* pszPath = g_strconcat(kThemeAssets, pszPicture, nullptr);
        const gboolean bFound =
            g_resources_get_info(pszPath, G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr, nullptr, nullptr);
        g_free(pszPath);
        if (!bFound) return false;
    }
    return true;
}

void AddClass(wxWindow* pWnd, const char* pszClass) {
    GtkWidget* pWidget = pWnd->GetHandle();
    if (pWidget) gtk_style_context_add_class(gtk_widget_get_style_context(pWidget), pszClass);
}

}  // namespace

void InstallStyleSheet() {
    GdkScreen* pScreen = gdk_screen_get_default();
    if (!pScreen) return;
    std::string css = kDialogRules;
    if (DefaultThemeHasPngMarks()) {
        gchar* pszMarks = g_strdup_printf(kPngMarkRules, kThemeAssets, kThemeAssets, kThemeAssets);
        css += pszMarks;
        g_free(pszMarks);
    }
    GtkCssProvider* pProvider = gtk_css_provider_new();
    if (gtk_css_provider_load_from_data(pProvider, css.c_str(), -1, nullptr))
        gtk_style_context_add_provider_for_screen(pScreen, GTK_STYLE_PROVIDER(pProvider),
                                                  GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(pProvider);
}

void ApplyControlStyle(wxWindow* pDialogWindow, int nEmPixels) {
    AddClass(pDialogWindow, kStyleClass);
    // The em in pixels, never in points: the toolkit rounds a font it is given in points to
    // whole points for its controls. Above the application's rules, where wx puts its font.
    static std::set<int> installed;
    GdkScreen* pScreen = gdk_screen_get_default();
    const std::string emClass = "merix-em-" + std::to_string(nEmPixels);
    if (pScreen && installed.insert(nEmPixels).second) {
        const std::string css = "." + emClass + ", ." + emClass +
                                " * { font-size: " + std::to_string(nEmPixels) + "px; }";
        GtkCssProvider* pProvider = gtk_css_provider_new();
        if (gtk_css_provider_load_from_data(pProvider, css.c_str(), -1, nullptr))
            gtk_style_context_add_provider_for_screen(pScreen, GTK_STYLE_PROVIDER(pProvider),
                                                      GTK_STYLE_PROVIDER_PRIORITY_USER);
        g_object_unref(pProvider);
    }
    AddClass(pDialogWindow, emClass.c_str());
}

void MakeOpaque(wxWindow* pLabel) { AddClass(pLabel, kOpaqueClass); }
