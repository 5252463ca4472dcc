#include "platform/FilePaths.h"

#include <wx/stdpaths.h>

#include <filesystem>
#include <system_error>

#include "platform/WxText.h"

CString PathForDisplay(const char* pszPath) { return FromWx(PathToWx(pszPath)); }

// From the kernel rather than the toolkit, so that it also works while the program ends.
CString ExecutableDirectory() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return CString();
    return CString(exe.parent_path().string() + "/");
}

CString UserConfigDirectory() {
    // Never destroyed: the settings are written while the program's static objects end.
    static const CString& directory = *new CString([] {
        wxStandardPaths& paths = wxStandardPaths::Get();
        const wxStandardPaths::FileLayout layout = paths.GetFileLayout();
        paths.SetFileLayout(wxStandardPaths::FileLayout_XDG);
        CString dir = PathFromWx(paths.GetUserConfigDir());
        paths.SetFileLayout(layout);
        if (!dir.IsEmpty() && dir[dir.GetLength() - 1] != '/') dir += '/';
        return dir;
    }());
    return directory;
}

CString ProgramFilePath(const CString& executableDirectory, const char* pszName) {
    const std::filesystem::path exeDir(executableDirectory.str());
    const std::filesystem::path beside = exeDir / pszName;
    const std::filesystem::path installed = exeDir / ".." / "share" / "merix" / pszName;
    std::error_code error;
    if (!std::filesystem::exists(beside, error) && std::filesystem::exists(installed, error))
        return CString(installed.lexically_normal().string());
    return CString(beside.string());
}
