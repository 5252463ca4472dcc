#pragma once
// Paths as the program keeps them: the file system's bytes, at most 511 of them.

#include "text/CString.h"

// The longest path the program keeps; a longer one is refused, never cut.
constexpr int kMaxPathBytes = 511;

// A path in the code page, for a caption or a message.
CString PathForDisplay(const char* pszPath);

// The folder of the running executable, ending in '/'.
CString ExecutableDirectory();

// The user's configuration directory by the XDG rules, ending in '/': pszXdgConfigHome when it is
// an absolute path (a relative one is ignored), else ".config" in pszHome; empty when neither
// gives an absolute path. Either may be nullptr.
CString ConfigHome(const char* pszXdgConfigHome, const char* pszHome);

// ConfigHome of this process: $XDG_CONFIG_HOME, and $HOME or else the user's home in the system's
// user list.
CString UserConfigDirectory();

// Where a file the program ships with lies: beside the executable, else in share/merix of the
// prefix the executable is installed under; the first when neither exists.
CString ProgramFilePath(const CString& executableDirectory, const char* pszName);
