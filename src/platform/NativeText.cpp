#include "platform/NativeText.h"

#include <gtk/gtk.h>
#include <wx/textctrl.h>
#include <wx/window.h>

#include <cwctype>
#include <string>

namespace {

// The wrap mode a box was made with, while it is held off.
constexpr const char* kWrapModeKey = "merix-wrap-mode";
constexpr const char* kCharWrapTag = "merix-char-wrap";
// Longer than any word, shorter than the runs whose layout is slow to see.
constexpr size_t kLongRun = 256;

GtkTextView* ViewOf(wxWindow* pMultiLineText) {
    GtkWidget* pWidget = pMultiLineText ? pMultiLineText->GetHandle() : nullptr;
    GtkWidget* pView =
        pWidget && GTK_IS_BIN(pWidget) ? gtk_bin_get_child(GTK_BIN(pWidget)) : nullptr;
    return pView && GTK_IS_TEXT_VIEW(pView) ? GTK_TEXT_VIEW(pView) : nullptr;
}

bool IsWrapHeldOff(GtkTextView* pView) {
    return g_object_get_data(G_OBJECT(pView), kWrapModeKey) != nullptr;
}

// The held-off mode is stored plus one, so that none stored reads as null.
void HoldOffWrap(GtkTextView* pView) {
    if (IsWrapHeldOff(pView)) return;
    const GtkWrapMode mode = gtk_text_view_get_wrap_mode(pView);
    g_object_set_data(G_OBJECT(pView), kWrapModeKey, GINT_TO_POINTER(mode + 1));
    gtk_text_view_set_wrap_mode(pView, GTK_WRAP_NONE);
}

void RestoreWrap(GtkTextView* pView) {
    const gint nStored = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(pView), kWrapModeKey));
    if (nStored == 0) return;
    g_object_set_data(G_OBJECT(pView), kWrapModeKey, nullptr);
    gtk_text_view_set_wrap_mode(pView, static_cast<GtkWrapMode>(nStored - 1));
}

bool IsSized(GtkTextView* pView) { return gtk_widget_get_allocated_width(GTK_WIDGET(pView)) > 1; }

void OnSizeAllocate(GtkWidget* pView, GdkRectangle* pAllocation, gpointer /*data*/) {
    if (pAllocation->width <= 1) return;
    g_signal_handlers_disconnect_by_func(pView, reinterpret_cast<gpointer>(OnSizeAllocate),
                                         nullptr);
    RestoreWrap(GTK_TEXT_VIEW(pView));
}

// Where a word may end: a blank, or a character of the scripts that break between any two.
bool EndsRun(wchar_t ch) { return std::iswspace(static_cast<wint_t>(ch)) || ch >= 0x2E80; }

// Each paragraph that holds a run of kLongRun or more characters without a word's end wraps
// between characters.
void WrapLongRunsByCharacter(GtkTextView* pView, const std::wstring& text) {
    GtkTextBuffer* pBuffer = gtk_text_view_get_buffer(pView);
    GtkTextTag* pTag =
        gtk_text_tag_table_lookup(gtk_text_buffer_get_tag_table(pBuffer), kCharWrapTag);
    size_t nRun = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        nRun = EndsRun(text[i]) ? 0 : nRun + 1;
        if (nRun != kLongRun) continue;
        if (!pTag)
            pTag = gtk_text_buffer_create_tag(pBuffer, kCharWrapTag, "wrap-mode", GTK_WRAP_CHAR,
                                              nullptr);
        GtkTextIter begin, end;
        gtk_text_buffer_get_iter_at_offset(pBuffer, &begin, static_cast<gint>(i));
        gtk_text_iter_set_line_offset(&begin, 0);
        end = begin;
        gtk_text_iter_forward_to_line_end(&end);
        gtk_text_buffer_apply_tag(pBuffer, pTag, &begin, &end);
    }
}

}  // namespace

void ShowClassicScrollBar(wxWindow* pMultiLineText) {
    GtkWidget* pWidget = pMultiLineText ? pMultiLineText->GetHandle() : nullptr;
    if (!pWidget || !GTK_IS_SCROLLED_WINDOW(pWidget)) return;
    gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(pWidget), FALSE);
}

void WrapOnceSized(wxWindow* pMultiLineText) {
    GtkTextView* pView = ViewOf(pMultiLineText);
    if (!pView || IsSized(pView) || gtk_text_view_get_wrap_mode(pView) == GTK_WRAP_NONE) return;
    HoldOffWrap(pView);
    g_signal_connect_after(pView, "size-allocate", G_CALLBACK(OnSizeAllocate), nullptr);
}

void ShowText(wxTextCtrl* pBox, const wxString& text) {
    GtkTextView* pView = pBox && pBox->IsMultiLine() ? ViewOf(pBox) : nullptr;
    if (!pView) {
        if (pBox) pBox->ChangeValue(text);
        return;
    }
    // Unwrapped while the text goes in, as the toolkit lays out the caret's paragraph at once.
    const bool bHeldOff = IsWrapHeldOff(pView);
    HoldOffWrap(pView);
    pBox->ChangeValue(text);
    WrapLongRunsByCharacter(pView, text.ToStdWstring());
    if (!bHeldOff) RestoreWrap(pView);
}

void KeepWordsUnhyphenated(wxWindow* pLabel) {
    GtkWidget* pWidget = pLabel ? pLabel->GetHandle() : nullptr;
    if (!pWidget || !GTK_IS_LABEL(pWidget)) return;
    PangoAttrList* pAttributes = pango_attr_list_new();
    pango_attr_list_insert(pAttributes, pango_attr_insert_hyphens_new(FALSE));
    gtk_label_set_attributes(GTK_LABEL(pWidget), pAttributes);
    pango_attr_list_unref(pAttributes);
}

void RunCaptionGapTo(wxWindow* pFrame, int nLabelX) {
    GtkWidget* pWidget = pFrame ? pFrame->GetHandle() : nullptr;
    GtkWidget* pCaption =
        pWidget && GTK_IS_FRAME(pWidget) ? gtk_frame_get_label_widget(GTK_FRAME(pWidget)) : nullptr;
    if (!pCaption || !GTK_IS_LABEL(pCaption)) return;
    gtk_label_set_xalign(GTK_LABEL(pCaption), 0);
    gtk_widget_set_size_request(pCaption, nLabelX, -1);
}
