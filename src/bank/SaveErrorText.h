#pragma once
// Why a file could not be saved, in the words the program shows to its user.

#include <string>
#include <system_error>

// The reason in Japanese (UTF-8) for the common causes: no permission, read-only file system,
// disk full or over quota, file too large, no such folder, name too long, a folder or other
// non-regular file in the way, an I/O error. Any other error gives the system's own text.
std::string SaveErrorText(std::error_code error);
