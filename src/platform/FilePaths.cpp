#include "platform/FilePaths.h"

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
