/*
 * Shows text in a wx text box and underlines ranges of it through a tag in the GTK buffer beneath.
 * The text is set before the tag is applied, because the ranges are offsets into it.
 */
#include "platform/CRichEditCtrl.h"

#include <gtk/gtk.h>
#include <wx/textctrl.h>

#include "platform/NativeText.h"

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
    // An unchanged text is not written again; only its underlines are renewed.
    if (pBox->GetValue().ToStdWstring() != text) ShowText(pBox, wxString(text));
    // The underline alone, as a tag of the toolkit's: a font given with it would be rounded to
    // whole points and lose the box's true size.
    GtkWidget* pView = gtk_bin_get_child(GTK_BIN(pBox->GetHandle()));
    if (!pView || !GTK_IS_TEXT_VIEW(pView)) return;
    GtkTextBuffer* pBuffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(pView));
    constexpr const char* kTag = "merix-underline";
    // The tag stays in the buffer's table between calls, and a table takes a name only once, so it
    // is looked up before it is created.
    GtkTextTag* pTag = gtk_text_tag_table_lookup(gtk_text_buffer_get_tag_table(pBuffer), kTag);
    if (!pTag)
        pTag =
            gtk_text_buffer_create_tag(pBuffer, kTag, "underline", PANGO_UNDERLINE_SINGLE, nullptr);
    GtkTextIter begin, end;
    gtk_text_buffer_get_bounds(pBuffer, &begin, &end);
    gtk_text_buffer_remove_tag(pBuffer, pTag, &begin, &end);
    // Offsets count characters, not bytes, and the end is exclusive: {2, 5} underlines characters
    // 2, 3 and 4.
    for (const auto& [nStart, nEnd] : underlines) {
        gtk_text_buffer_get_iter_at_offset(pBuffer, &begin, static_cast<gint>(nStart));
        gtk_text_buffer_get_iter_at_offset(pBuffer, &end, static_cast<gint>(nEnd));
        gtk_text_buffer_apply_tag(pBuffer, pTag, &begin, &end);
    }
}
