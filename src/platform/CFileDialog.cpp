/*
 * Keeps the settings of an open or save dialog and hands them to the current Desktop, which asks
 * for the file.
 */
#include "platform/CFileDialog.h"

#include <wx/app.h>
#include <wx/window.h>

#include "platform/CWnd.h"
#include "platform/Desktop.h"

CFileDialog::CFileDialog(BOOL bOpenFileDialog, const char* pszFileName, UINT nFlags,
                         const char* pszFilter, CWnd* pParentWnd, const char* pszTitle)
    : m_bOpen(bOpenFileDialog),
      m_strPath(pszFileName),
      m_nFlags(nFlags),
      m_strFilter(pszFilter),
      m_pParentWnd(pParentWnd),
      m_strTitle(pszTitle) {}

int CFileDialog::DoModal() {
    // Without a parent that has a window, the application's top window serves.
    wxWindow* pParent = m_pParentWnd && m_pParentWnd->GetWxWindow()
                            ? wxGetTopLevelParent(m_pParentWnd->GetWxWindow())
                            : wxTheApp->GetTopWindow();
    const std::optional<CString> path = Desktop::Current().ChooseFile(
        {m_bOpen != FALSE, m_strTitle, m_strFilter, m_strPath, m_nFlags}, pParent);
    // On cancel m_strPath still holds the proposed name, so GetPathName counts only after IDOK.
    if (!path) return IDCANCEL;
    m_strPath = *path;
    return IDOK;
}
