#include "platform/CFileDialog.h"

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/filename.h>

#include "platform/CWnd.h"
#include "platform/TestHooks.h"
#include "platform/WxText.h"

namespace {
// The filters say "*.*" for every file; GTK matches every file with a bare "*".
wxString ToWxWildcard(const CString& filter) {
    wxString wildcard = ToWx(filter);
    while (wildcard.EndsWith("|")) wildcard.RemoveLast();
    wildcard.Replace("|*.*", "|*");
    return wildcard;
}
}  // namespace

CFileDialog::CFileDialog(BOOL bOpenFileDialog, const char* pszFileName, UINT nFlags,
                         const char* pszFilter, CWnd* pParentWnd, const char* pszTitle)
    : m_bOpen(bOpenFileDialog),
      m_strPath(pszFileName),
      m_nFlags(nFlags),
      m_strFilter(pszFilter),
      m_pParentWnd(pParentWnd),
      m_strTitle(pszTitle) {}

int CFileDialog::DoModal() {
    if (TestHooks::Enabled()) {
        TestHooks::FileDialogs().push_back(
            {m_bOpen != FALSE, m_strTitle, m_strFilter, m_strPath, m_nFlags});
        std::optional<CString> answer = TestHooks::TakeFileDialogAnswer();
        if (!answer) return IDCANCEL;
        m_strPath = *answer;
        return IDOK;
    }
    long style = m_bOpen ? wxFD_OPEN : wxFD_SAVE;
    if (m_nFlags & OFN_FILEMUSTEXIST) style |= wxFD_FILE_MUST_EXIST;
    if (m_nFlags & OFN_OVERWRITEPROMPT) style |= wxFD_OVERWRITE_PROMPT;
    const wxFileName proposed(PathToWx(m_strPath));
    wxWindow* pParent = m_pParentWnd && m_pParentWnd->GetWxWindow()
                            ? wxGetTopLevelParent(m_pParentWnd->GetWxWindow())
                            : wxTheApp->GetTopWindow();
    wxFileDialog dialog(pParent, ToWx(m_strTitle), proposed.GetPath(), proposed.GetFullName(),
                        ToWxWildcard(m_strFilter), style);
    if (dialog.ShowModal() != wxID_OK) return IDCANCEL;
    m_strPath = PathFromWx(dialog.GetPath());
    return IDOK;
}
