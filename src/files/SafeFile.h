#pragma once
// Replacing a file's contents so that a failure never leaves it half-written.

#include <functional>
#include <string>
#include <string_view>
#include <system_error>

// The hidden name beside the target under which a new file waits for the moment of its rename:
// ".name.merix-save", or a shorter fixed name derived from the name when that would be too long.
std::string PendingSaveName(std::string_view fileName);

// Where a producer puts a file's bytes, in order, in pieces of any size. False once a write has
// failed: the producer may stop there, and what it puts after that is dropped.
using ByteSink = std::function<bool(std::string_view)>;
// Puts a file's bytes into the sink it is given.
using ByteProducer = std::function<void(const ByteSink&)>;

// Writes the bytes that produce puts into its sink, each piece as it comes, to an unnamed new
// file in the target's directory (or, where the file system has none, to the pending name
// itself), syncs it, gives it the old file's owner and permissions (0666 less the umask for a new
// file), links it in under the pending name and renames it over the target. A leftover under the
// pending name is removed first. A symbolic link stays a link: the file it leads to is replaced.
// The target is refused when it is a directory or another non-regular file, or when it exists
// and may not be written (a read-only file stays protected).
//
// Where the directory refuses a new file but the target may be written, the target is rewritten
// in place: its new size is reserved first (a failure there leaves it as it was), then it is
// written from the start, cut to the new length and synced. Only an interruption of this rewrite
// can leave the target torn. On every other failure, a write that fails part-way included, the
// old file is as it was and no new file is left; the error is returned. An empty path is an
// error too.
std::error_code WriteFileReplacing(const char* pszPath, const ByteProducer& produce);

// The same for bytes that are all at hand.
std::error_code WriteFileReplacing(const char* pszPath, std::string_view bytes);

// The error for a path that names something other than a regular file (a device, a pipe).
std::error_code NotARegularFileError();
