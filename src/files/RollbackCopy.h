#pragma once
// The copy of a file's old contents that a rewrite in place keeps in the user's cache folder
// until the new contents are on disk: its format, its place and what a later load makes of one
// that an interruption left behind.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct RollbackCopy {
    std::string path;  // the file's full path, links and dots resolved
    std::uint64_t nDevice = 0;
    std::uint64_t nInode = 0;
    std::uint64_t nNewLength = 0;  // the contents the rewrite puts in its place
    std::uint64_t nNewHash = 0;
    std::string oldBytes;  // recorded with their length and hash, which reading checks

    // Whether the file's bytes are the old or the new contents: either is whole.
    bool IsWhole(std::string_view fileBytes) const;
};

// The hash recorded for contents (64-bit FNV-1a).
std::uint64_t ContentsHash(std::string_view bytes);

// The copy's bytes: a header of text lines (the path counted in bytes, so any byte may be in it)
// and then the old contents.
std::string FormatRollbackCopy(const RollbackCopy& copy);
// The header alone.
std::string RollbackCopyHeader(const RollbackCopy& copy);
// nullopt for bytes that are not a whole copy: another header, or old contents whose length or
// hash differ from the recorded ones.
std::optional<RollbackCopy> ParseRollbackCopy(std::string_view bytes);

// The folder of the copies: "merix/" in the user's cache folder ($XDG_CACHE_HOME, else
// ~/.cache); empty when the user has none.
std::string RollbackFolder();
// The copy's path for a file's resolved full path, by a hash of it: two files of one name in
// different folders have different copies.
std::string RollbackCopyPath(const std::string& folder, std::string_view resolvedPath);
// The full path of an existing file, links and dots resolved; empty when it has none.
std::string ResolvedPath(const char* pszPath);

// Which copy, if any, belongs to the file at pszPath: one that records its resolved path and
// its device and inode. nullopt without one (a copy of another file is never returned).
struct FoundRollbackCopy {
    std::string copyPath;
    RollbackCopy copy;
};
std::optional<FoundRollbackCopy> FindRollbackCopy(const char* pszPath);

// What a load makes of the file at pszPath: no copy of it; a copy it removed because the file
// is whole (the old or the new contents); or a torn file, whose copy it keeps.
enum class RollbackFinding { kNone, kCleared, kTorn };
RollbackFinding CheckRollbackCopy(const char* pszPath);

// Removes a copy and makes its removal durable.
void RemoveRollbackCopy(const std::string& copyPath);
