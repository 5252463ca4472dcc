#pragma once
// Paths as the program keeps them: the file system's bytes, at most 511 of them.

#include "platform/CString.h"

// The longest path the program keeps; a longer one is refused, never cut.
constexpr int kMaxPathBytes = 511;

// A path in the code page, for a caption or a message.
CString PathForDisplay(const char* pszPath);

// The folder of the running executable, ending in '/'.
CString ExecutableDirectory();
