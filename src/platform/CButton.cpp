/*
 * Gives a control a pushed look by swapping its colours for the system's selection colours, and
 * back. No flag records the look: GetState works it out from the control's background, and
 * SetState relies on that answer to save the old colours just once.
 */
#include "platform/CButton.h"

#include <wx/settings.h>
#include <wx/window.h>

namespace {

wxColour HighlightBack() { return wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT); }
wxColour HighlightFore() { return wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT); }

// Alpha is dropped here, so a saved colour comes back opaque.
COLORREF ToColorRef(const wxColour& c) { return RGB(c.Red(), c.Green(), c.Blue()); }

wxColour FromColorRef(COLORREF cr) {
    return {static_cast<unsigned char>(GetRValue(cr)), static_cast<unsigned char>(GetGValue(cr)),
            static_cast<unsigned char>(GetBValue(cr))};
}

}  // namespace

void CButton::SetState(BOOL bHighlight) {
    // Without this return a second TRUE would save the highlight colours as the control's own, and
    // FALSE could no longer bring the old look back.
    if (!m_pWnd || (GetState() != FALSE) == (bHighlight != FALSE)) return;
    if (bHighlight) {
        m_bOwnBack = m_pWnd->UseBackgroundColour();
        m_bOwnFore = m_pWnd->UseForegroundColour();
        m_crBack = ToColorRef(m_pWnd->GetBackgroundColour());
        m_crFore = ToColorRef(m_pWnd->GetForegroundColour());
        m_pWnd->SetBackgroundColour(HighlightBack());
        m_pWnd->SetForegroundColour(HighlightFore());
    } else {
        // The invalid colour hands the control back to the theme.
        m_pWnd->SetBackgroundColour(m_bOwnBack ? FromColorRef(m_crBack) : wxNullColour);
        m_pWnd->SetForegroundColour(m_bOwnFore ? FromColorRef(m_crFore) : wxNullColour);
    }
    m_pWnd->Refresh();
}

BOOL CButton::GetState() const {
    // Read from the control itself, so that a control made anew never reports an old look.
    return m_pWnd && m_pWnd->UseBackgroundColour() &&
                   m_pWnd->GetBackgroundColour() == HighlightBack()
               ? TRUE
               : FALSE;
}
