#include "platform/MessageBox.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/stdpaths.h>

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
}  // namespace

bool IsMessageBoxUp() { return g_nBoxesUp > 0; }

unsigned MessageBoxesShown() { return g_nBoxesShown; }

int ShowMessageBox(CWnd* pOwner, const char* pszText, const char* pszCaption, UINT nType) {
    const CString caption = pszCaption ? CString(pszCaption) : AfxGetAppName();
    ++g_nBoxesShown;
    const bool bYesNoCancel = (nType & MB_TYPEMASK) == MB_YESNOCANCEL;
    long style = (bYesNoCancel ? wxYES_NO | wxCANCEL : wxOK) | wxCENTRE;
    if ((nType & 0xF0) == MB_ICONERROR)
        style |= wxICON_ERROR;
    else if ((nType & 0xF0) == MB_ICONEXCLAMATION)
        style |= wxICON_EXCLAMATION;
    else
        style |= wxICON_NONE;
    wxWindow* pParent =
        pOwner && pOwner->GetWxWindow() ? pOwner->GetWxWindow() : wxTheApp->GetTopWindow();
    wxMessageDialog dialog(pParent, ToWx(CString(pszText)), ToWx(caption), style);
    ++g_nBoxesUp;
    const int nAnswer = dialog.ShowModal();
    --g_nBoxesUp;
    if (!bYesNoCancel) return IDOK;
    // Closing the box any other way leaves everything as it was, as Cancel does.
    return nAnswer == wxID_YES ? IDYES : nAnswer == wxID_NO ? IDNO : IDCANCEL;
}
