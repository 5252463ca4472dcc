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
// Where the directory refuses a new file but the target may be read and written, the target is
// rewritten in place. First a rollback copy of its old contents is kept whole on disk in the
// user's cache folder (see RollbackCopy.h); without it the target is not touched and the error
// is returned. Then the new bytes are written from the start, the file is cut to their length
// and synced, and the copy is removed. Nothing is reserved ahead, so no zero bytes are left
// behind; a rewrite that fails part-way puts the old bytes back at once. Only an interruption
// (a kill, a crash) leaves the target torn, with its copy kept for the next load to offer. A
// copy that an earlier interrupted rewrite of the target left, or one of another file under the
// same name, is never replaced: the save is refused with RollbackCopyInTheWayError.
//
// On every other failure, a write that fails part-way included, the old file is as it was and no
// new file is left; the error is returned. An empty path is an error too.
std::error_code WriteFileReplacing(const char* pszPath, const ByteProducer& produce);

// The same for bytes that are all at hand.
std::error_code WriteFileReplacing(const char* pszPath, std::string_view bytes);

// The error for a path that names something other than a regular file (a device, a pipe).
std::error_code NotARegularFileError();

// An earlier interrupted rewrite in place kept a copy that is not to be replaced.
std::error_code RollbackCopyInTheWayError();
// The rollback copy could not be made (nErrno tells why); the target was not touched.
std::error_code RollbackCopyError(int nErrno);
bool IsRollbackCopyError(std::error_code error);

// Puts the old contents that the rollback copy of the file at pszPath holds back into the file
// in place (written, cut, synced), then removes the copy. An error when there is no copy of
// that file or it cannot be written; the copy then stays.
std::error_code RestoreRollbackCopy(const char* pszPath);

// The moments of a rewrite in place, for a test that interrupts one there: while the copy is
// written, once it is kept, while the new bytes are written, and before the file is cut.
enum class InPlaceStage { kCopyWriting, kCopyKept, kRewriting, kRewritten };
// Called at each moment of every rewrite in place (restores included); none by default.
void SetInPlaceStageObserver(std::function<void(InPlaceStage)> observer);
