#pragma once
// Replacing a file's contents so that a failure never leaves it half-written.

#include <string_view>
#include <system_error>

// Writes bytes to a new file in the target's directory, syncs it, gives it the old file's owner
// and permissions (0666 less the umask for a new file) and renames it over the target. A
// symbolic link stays a link: the file it leads to is replaced. The target is refused when it is
// a directory or another non-regular file, or when it exists and may not be written (a
// read-only file stays protected). On any failure the old file is as it was, the new one is
// removed, and the error is returned; an empty path is an error too.
std::error_code WriteFileReplacing(const char* pszPath, std::string_view bytes);
