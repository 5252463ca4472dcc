#include "platform/MessageBox.h"

#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/stdpaths.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/CWnd.h"
#include "platform/WxText.h"

const CString& AfxGetAppName() {
    static const CString name = [] {
        wxString exe = wxStandardPaths::Get().GetExecutablePath();
        return FromWx(wxFileName(exe).GetName());
    }();
    return name;
}

int AfxMessageBox(const char* pszText, UINT nType) {
    return ShowMessageBox(nullptr, pszText, nullptr, nType);
}

namespace {

int g_nBoxesUp = 0;
unsigned g_nBoxesShown = 0;

// The program's shown window that lies highest on the desktop: a box made transient for it is
// kept above it by every window manager, even above a window that stays on top.
wxWindow* WindowOnTop(wxWindow* pFallback) {
    // With one window up there is nothing to ask the window manager.
    const auto nShown = std::count_if(wxTopLevelWindows.begin(), wxTopLevelWindows.end(),
                                      [](const wxWindow* pWnd) { return pWnd->IsShown(); });
    if (nShown < 2) return pFallback;
    GList* pStack = gdk_screen_get_window_stack(gdk_screen_get_default());
    // As a window manager stacks them: a window kept on top above the others, and within each
    // layer the stacking list's order. A window shown so lately that the window manager has not
    // listed it yet goes on top of its layer; without a window manager no window is listed.
    const auto rank = [pStack](wxWindow* pWnd) {
        const gint nPlace = g_list_index(pStack, gtk_widget_get_window(pWnd->GetHandle()));
        return std::make_pair(pWnd->HasFlag(wxSTAY_ON_TOP),
                              nPlace < 0 ? std::numeric_limits<gint>::max() : nPlace);
    };
    wxWindow* pTop = nullptr;
    for (wxWindow* pWnd : wxTopLevelWindows) {
        if (!pWnd->IsShown() || !pWnd->GetHandle()) continue;
        if (!pTop || rank(pWnd) > rank(pTop)) pTop = pWnd;
    }
    // Among equals, the owner the caller named.
    if (pTop && pFallback && pFallback->IsShown() && pFallback->GetHandle() &&
        !(rank(pTop) > rank(pFallback)))
        pTop = pFallback;
    g_list_free_full(pStack, g_object_unref);
    return pTop ? pTop : pFallback;
}

}  // namespace

bool IsMessageBoxUp() { return g_nBoxesUp > 0; }

unsigned MessageBoxesShown() { return g_nBoxesShown; }

int ShowMessageBox(CWnd* pOwner, const char* pszText, const char* pszCaption, UINT nType) {
    const CString caption = pszCaption ? CString(pszCaption) : AfxGetAppName();
    ++g_nBoxesShown;
    const bool bYesNoCancel = (nType & MB_TYPEMASK) == MB_YESNOCANCEL;
    const bool bYesNo = (nType & MB_TYPEMASK) == MB_YESNO;
    long style = (bYesNoCancel ? wxYES_NO | wxCANCEL : bYesNo ? wxYES_NO : wxOK) | wxCENTRE;
    if ((nType & 0xF0) == MB_ICONERROR)
        style |= wxICON_ERROR;
    else if ((nType & 0xF0) == MB_ICONEXCLAMATION)
        style |= wxICON_EXCLAMATION;
    else
        style |= wxICON_NONE;
    wxWindow* pParent = WindowOnTop(pOwner && pOwner->GetWxWindow() ? pOwner->GetWxWindow()
                                                                    : wxTheApp->GetTopWindow());
    wxMessageDialog dialog(pParent, ToWx(CString(pszText)), ToWx(caption), style);
    ++g_nBoxesUp;
    const int nAnswer = dialog.ShowModal();
    --g_nBoxesUp;
    if (bYesNo) return nAnswer == wxID_YES ? IDYES : IDNO;
    if (!bYesNoCancel) return IDOK;
    // Closing the box any other way leaves everything as it was, as Cancel does.
    return nAnswer == wxID_YES ? IDYES : nAnswer == wxID_NO ? IDNO : IDCANCEL;
}
