/*
 * Finds the program's own folder, its configuration folder and the files shipped with it, and
 * turns path bytes into code page text for display.
 */
#include "platform/FilePaths.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "files/UserFolders.h"
#include "platform/WxText.h"

CString PathForDisplay(const char* pszPath) { return FromWx(PathToWx(pszPath)); }

// From the kernel rather than the toolkit, so that it also works while the program ends.
CString ExecutableDirectory() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return CString();
    // parent_path drops the final slash, so it is put back.
    return CString(exe.parent_path().string() + "/");
}

CString ConfigHome(const char* pszXdgConfigHome, const char* pszHome) {
    return CString(XdgFolder(pszXdgConfigHome, pszHome, ".config"));
}

CString UserConfigDirectory() { return ConfigHome(std::getenv("XDG_CONFIG_HOME"), UserHome()); }

CString ProgramFilePath(const CString& executableDirectory, const char* pszName) {
    const std::filesystem::path exeDir(executableDirectory.str());
    const std::filesystem::path beside = exeDir / pszName;
    // From /usr/bin/ this gives /usr/bin/../share/merix/name, which lexically_normal shortens to
    // /usr/share/merix/name.
    const std::filesystem::path installed = exeDir / ".." / "share" / "merix" / pszName;
    // With an error code, exists does not throw: a place that cannot be examined counts as absent.
    std::error_code error;
    if (!std::filesystem::exists(beside, error) && std::filesystem::exists(installed, error))
        return CString(installed.lexically_normal().string());
    return CString(beside.string());
}
