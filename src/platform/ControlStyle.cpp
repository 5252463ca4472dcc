#include "platform/ControlStyle.h"

#include <gtk/gtk.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/stattext.h>

#include <algorithm>
// After the native label, which it builds on.
#include <wx/generic/stattextg.h>
#include <wx/window.h>

double TextResolution() {
    GdkScreen* pScreen = gdk_screen_get_default();
    const double dpi = pScreen ? gdk_screen_get_resolution(pScreen) : -1;
    return dpi > 0 ? dpi : kTemplateDpi;
}

int ScaleToText(int nPixels) { return ScaleToDpi(nPixels, TextResolution()); }

wxFont DialogWxFont(DialogFont font) {
    // What wx draws itself turns points into pixels at the text resolution: these points give
    // the em in whole pixels. The toolkit's own controls take the em from the style sheet.
    const double dpi = TextResolution();
    wxFont wx(wxFontInfo(10).FaceName("Noto Sans CJK JP"));
    wx.SetFractionalPointSize(DialogFontEmPixels(font, dpi) * 72.0 / dpi);
    return wx;
}

void SetTabInterval(wxWindow* pMultiLineText, int nPixels) {
    GtkWidget* pWidget = pMultiLineText->GetHandle();
    // A multi-line box is its text view inside a scrolled window.
    if (pWidget && GTK_IS_BIN(pWidget)) pWidget = gtk_bin_get_child(GTK_BIN(pWidget));
    if (!pWidget || !GTK_IS_TEXT_VIEW(pWidget) || nPixels <= 0) return;
    constexpr int kStops = 64;
    PangoTabArray* pTabs = pango_tab_array_new(kStops, TRUE);
    for (int i = 0; i < kStops; ++i)
        pango_tab_array_set_tab(pTabs, i, PANGO_TAB_LEFT, (i + 1) * nPixels);
    gtk_text_view_set_tabs(GTK_TEXT_VIEW(pWidget), pTabs);
    pango_tab_array_free(pTabs);
}

wxSize LeastSize(wxWindow* pControl, int nWidth) {
    if (!pControl) return wxSize();
    // A label may wrap, so the toolkit's least width is one character: ask for its one line.
    if (dynamic_cast<wxStaticText*>(pControl) || dynamic_cast<wxGenericStaticText*>(pControl))
        return pControl->GetBestSize();
    GtkWidget* pWidget = pControl->GetHandle();
    if (!pWidget) return pControl->GetBestSize();
    int nLeastWidth = 0;
    int nLeastHeight = 0;
    gtk_widget_get_preferred_width(pWidget, &nLeastWidth, nullptr);
    gtk_widget_get_preferred_height_for_width(pWidget, std::max(nWidth, nLeastWidth), &nLeastHeight,
                                              nullptr);
    return wxSize(nLeastWidth, nLeastHeight);
}
