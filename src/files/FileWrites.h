#pragma once
// Writing to a descriptor in full and making a folder's entries durable.

#include <sys/types.h>

#include <string>
#include <string_view>
#include <system_error>

// errno as an error.
std::error_code LastError();

// Writes all of bytes, at offset when it is not negative (else at the file's position), going on
// after short writes and interruptions.
std::error_code WriteAll(int fd, std::string_view bytes, off_t offset = -1);

// Best effort: makes the names made or removed in the folder ("" for the working folder, else
// ending in '/') durable.
void SyncDirectory(const std::string& prefix);
