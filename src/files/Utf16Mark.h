#pragma once
// Files in UTF-16, with or without a byte order mark: text in an encoding the program cannot
// keep, which read byte by byte would become garbled questions that a save writes over the file.

#include <cstddef>
#include <string_view>
#include <system_error>

// Whether bytes begin with FF FE or FE FF.
bool StartsWithUtf16Mark(std::string_view bytes);

// The bytes the unmarked rule looks at: the file's first 4 KiB.
constexpr std::size_t kUtf16HeadBytes = 4096;

// Whether head, a file's first bytes, is UTF-16 without a byte order mark: every line feed byte
// in its first kUtf16HeadBytes (at least one) directly follows a byte 0, all of them at even or
// all at odd offsets, as a line feed is in UTF-16 after a character below U+0100. Files that
// start with any byte order mark are not looked at. The writer never puts such a file: each
// line feed it writes follows a carriage return or a plus sign, so zero bytes as data do not
// make a file UTF-16.
bool LooksLikeUnmarkedUtf16(std::string_view head);

// Whether the regular file at pszPath begins with a UTF-16 byte order mark or its first bytes
// look like unmarked UTF-16; false for a file that cannot be opened or read, which the reader
// then reports as such.
bool IsUtf16File(const char* pszPath);

// The reason a UTF-16 file is refused.
std::error_code Utf16FileError();
