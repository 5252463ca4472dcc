#include "platform/LateMapGuard.h"

#include <gtk/gtk.h>
#include <wx/window.h>

namespace {

// The toolkit marks a window shown whenever a map arrives, even one that was hidden before the
// map came in; the widget itself knows better.
gboolean OnMapEvent(GtkWidget* pWidget, GdkEvent* /*event*/, gpointer pWindow) {
    auto* pWnd = static_cast<wxWindow*>(pWindow);
    if (!gtk_widget_get_visible(pWidget) && pWnd->IsShown()) pWnd->Hide();
    return FALSE;
}

}  // namespace

void GuardAgainstLateMap(wxWindow* pTopLevel) {
    GtkWidget* pWidget = pTopLevel ? pTopLevel->GetHandle() : nullptr;
    if (!pWidget) return;
    g_signal_connect_after(pWidget, "map-event", G_CALLBACK(OnMapEvent), pTopLevel);
}
