#pragma once
// Files that begin with a UTF-16 byte order mark: text in an encoding the program cannot keep.

#include <string_view>

// Whether bytes begin with FF FE or FE FF.
bool StartsWithUtf16Mark(std::string_view bytes);

// Whether the regular file at pszPath begins with a UTF-16 byte order mark; false for a file
// that cannot be opened or read, which the reader then reports as such.
bool IsUtf16File(const char* pszPath);
