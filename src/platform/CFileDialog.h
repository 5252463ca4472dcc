#pragma once
// The toolkit's open and save dialogs, with filters given as "label|pattern|…||".

#include "platform/WinConstants.h"
#include "text/CString.h"

class CWnd;

constexpr UINT OFN_OVERWRITEPROMPT = 0x0002;
constexpr UINT OFN_FILEMUSTEXIST = 0x1000;

class CFileDialog {
public:
    // pszFileName (file system bytes) is proposed; pszFilter and pszTitle are code page text.
    CFileDialog(BOOL bOpenFileDialog, const char* pszFileName, UINT nFlags, const char* pszFilter,
                CWnd* pParentWnd, const char* pszTitle);

    // IDOK with the chosen path, or IDCANCEL.
    int DoModal();
    // The chosen path in the file system's bytes.
    const CString& GetPathName() const { return m_strPath; }

private:
    BOOL m_bOpen;
    CString m_strPath;
    UINT m_nFlags;
    CString m_strFilter;
    CWnd* m_pParentWnd;
    CString m_strTitle;
};
