#include "platform/TabStops.h"

#include <gtk/gtk.h>
#include <wx/window.h>

namespace {

// The toolkit asks a widget whether it takes the focus on Tab before giving it: a control out
// of sight declines, and the search goes on to the next one as if it could take no focus.
gboolean OnTabFocus(GtkWidget* pWidget, GtkDirectionType /*direction*/, gpointer pControl) {
    if (IsInSight(static_cast<wxWindow*>(pControl))) return FALSE;
    g_signal_stop_emission_by_name(pWidget, "focus");
    return FALSE;
}

}  // namespace

void ApplyTabStop(wxWindow* pControl, bool bTabStop) {
    if (!pControl) return;
    if (!bTabStop) pControl->DisableFocusFromKeyboard();
    if (GtkWidget* pWidget = pControl->GetHandle())
        g_signal_connect(pWidget, "focus", G_CALLBACK(OnTabFocus), pControl);
}

bool IsInSight(const wxWindow* pControl) {
    if (!pControl || !pControl->IsShownOnScreen()) return false;
    // The control's box, clipped by each window around it up to the top-level one.
    wxRect visible = pControl->GetRect();
    for (const wxWindow* pParent = pControl->GetParent(); pParent; pParent = pParent->GetParent()) {
        visible.Intersect(wxRect(pParent->GetClientSize()));
        if (visible.IsEmpty()) return false;
        if (pParent->IsTopLevel()) break;
        visible.Offset(pParent->GetPosition());
    }
    return true;
}
