#pragma once
// The user's folders by the XDG rules, from the environment rather than the toolkit, so that they
// also answer while the program ends.

#include <string>

// pszXdg when it is an absolute path (a relative one is ignored), else pszFallback (".config",
// ".cache") in pszHome, ending in '/'; empty when neither gives an absolute path. Either may be
// nullptr.
std::string XdgFolder(const char* pszXdg, const char* pszHome, const char* pszFallback);

// $HOME, else the user's home in the system's user list; nullptr when neither has one.
const char* UserHome();
