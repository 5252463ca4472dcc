#include "platform/FilePaths.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>

#include "platform/WxText.h"

CString PathForDisplay(const char* pszPath) { return FromWx(PathToWx(pszPath)); }

CString ExecutableDirectory() {
    const wxFileName exe(wxStandardPaths::Get().GetExecutablePath());
    return PathFromWx(exe.GetPathWithSep());
}
