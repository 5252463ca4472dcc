#include "platform/Accessible.h"

#include <gtk/gtk.h>
#include <wx/string.h>
#include <wx/weakref.h>
#include <wx/window.h>

namespace {

// A window's own widget, not its client area's.
AtkObject* AccessibleOf(wxWindow* pControl) {
    GtkWidget* pWidget = !pControl                ? nullptr
                         : pControl->IsTopLevel() ? pControl->GetHandle()
                                                  : pControl->GetConnectWidget();
    return pWidget ? gtk_widget_get_accessible(pWidget) : nullptr;
}

}  // namespace

void SetAccessibleName(wxWindow* pControl, const wxString& name) {
    if (AtkObject* pAccessible = AccessibleOf(pControl))
        atk_object_set_name(pAccessible, name.utf8_str());
}

void SetAccessibleDescription(wxWindow* pControl, const wxString& description) {
    if (AtkObject* pAccessible = AccessibleOf(pControl))
        atk_object_set_description(pAccessible, description.utf8_str());
}

void NameDrawnLabel(wxWindow* pLabel, const wxString& text) {
    AtkObject* pAccessible = AccessibleOf(pLabel);
    if (!pAccessible) return;
    atk_object_set_role(pAccessible, ATK_ROLE_LABEL);
    atk_object_set_name(pAccessible, text.utf8_str());
}

void TellThroughFocus(const std::wstring& text) {
    // Where the last text went; a weak reference, as the control may be gone since.
    static wxWeakRef<wxWindow> s_pTold;
    wxWindow* pFocus = wxWindow::FindFocus();
    AtkObject* pAccessible = AccessibleOf(pFocus);
    if (!pAccessible) return;
    if (AtkObject* pPrevious = AccessibleOf(s_pTold.get()); pPrevious && pFocus != s_pTold.get())
        atk_object_set_description(pPrevious, "");
    s_pTold = pFocus;
    // The toolkit tells of no first description, only of a change to one: the control gets an
    // empty one first. A change to the same text is told again.
    if (!pAccessible->description) atk_object_set_description(pAccessible, "");
    atk_object_set_description(pAccessible, wxString(text).utf8_str());
}
