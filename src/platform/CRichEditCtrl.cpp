#include "platform/CRichEditCtrl.h"

#include <wx/textctrl.h>

namespace {
wxTextCtrl* Box(wxWindow* pWnd) { return dynamic_cast<wxTextCtrl*>(pWnd); }
}  // namespace

std::wstring CRichEditCtrl::GetShownText() const {
    wxTextCtrl* pBox = Box(m_pWnd);
    return pBox ? pBox->GetValue().ToStdWstring() : std::wstring();
}

void CRichEditCtrl::ShowFormatted(const std::wstring& text,
                                  const std::vector<std::pair<size_t, size_t>>& underlines) {
    wxTextCtrl* pBox = Box(m_pWnd);
    if (!pBox) return;
    if (pBox->GetValue().ToStdWstring() != text) pBox->ChangeValue(wxString(text));
    // The control's own font with the underline added; an underline alone would fall back to
    // the toolkit's default font and size.
    wxTextAttr underlined;
    underlined.SetFont(pBox->GetFont().Underlined());
    for (const auto& [start, end] : underlines)
        pBox->SetStyle(static_cast<long>(start), static_cast<long>(end), underlined);
}

bool CRichEditCtrl::IsUnderlined(long nPosition) const {
    wxTextCtrl* pBox = Box(m_pWnd);
    wxTextAttr attr;
    return pBox && pBox->GetStyle(nPosition, attr) && attr.HasFontUnderlined() &&
           attr.GetFontUnderlined();
}
