#pragma once
// Reading a whole file into memory.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>

// Reads the whole of an existing regular file. False, with bytes empty, when it cannot be
// opened for reading (missing, a directory or other non-regular file, no permission, empty
// path) or a read fails.
bool ReadFileBytes(const char* pszPath, std::string& bytes);

// Reads the same files as ReadFileBytes, handing their bytes to consume in blocks of up to
// 256 KiB as they are read, so that the whole file need never be in memory at once. expect, when
// given, first learns the file's size at opening: only a hint, as the file may still change.
// Returns why the file could not be read whole: the system's error, EISDIR for a directory,
// NotARegularFileError for a device or pipe; nothing when it was.
std::error_code ReadFileBlocks(const char* pszPath,
                               const std::function<void(std::string_view)>& consume,
                               const std::function<void(size_t)>& expect = {});
