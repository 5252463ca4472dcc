/*
 * Builds a folder path ending in '/' from values the caller passes in, and finds the home
 * directory such a path can start from.
 */
#include "files/UserFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

std::string XdgFolder(const char* pszXdg, const char* pszHome, const char* pszFallback) {
    const auto absolute = [](const char* psz) { return psz != nullptr && psz[0] == '/'; };
    std::string dir;
    if (absolute(pszXdg)) {
        dir = pszXdg;
    } else if (absolute(pszHome)) {
        dir = pszHome;
        // A home of "/" gives "/.config/", not "//.config/".
        if (dir.back() != '/') dir += '/';
        dir += pszFallback;
    }
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

const char* UserHome() {
    const char* pszHome = std::getenv("HOME");
    // An empty HOME counts as unset.
    if (pszHome != nullptr && pszHome[0] != '\0') return pszHome;
    const passwd* pUser = getpwuid(getuid());
    return pUser != nullptr ? pUser->pw_dir : nullptr;
}
