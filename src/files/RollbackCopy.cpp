/*
 * Turns a RollbackCopy into bytes and back, works out where it lives, and decides on a load
 * whether a leftover copy still matters. A lookup runs from FindRollbackCopy through
 * ParseRollbackCopy, and a copy that fails any check on the way counts as no copy.
 * CheckRollbackCopy builds on that lookup and compares the file's present bytes with both contents
 * the copy describes. The file's resolved path ties the steps together: its hash names the copy
 * and its text is compared again after reading, so saving and loading must resolve it the same
 * way.
 */
#include "files/RollbackCopy.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "files/FileBytes.h"
#include "files/FileWrites.h"
#include "files/SafeFile.h"
#include "files/UserFolders.h"

namespace {

constexpr std::string_view kFirstLine = "MERIX rollback copy 1\n";

// Reads "<key> <decimal>" and the byte after it, which must be end (" " or "\n").
bool TakeNumber(std::string_view& bytes, std::string_view key, char end, std::uint64_t& n) {
    // At least one byte must follow the key and its space. A view shorter than the key is no
    // danger to substr, which returns what there is and then compares unequal.
    if (bytes.substr(0, key.size()) != key || bytes.size() <= key.size() + 1 ||
        bytes[key.size()] != ' ')
        return false;
    bytes.remove_prefix(key.size() + 1);
    n = 0;
    size_t i = 0;
    // Twenty digits are enough for the largest 64-bit value, 18446744073709551615. A 21st digit is
    // met where end should be and fails the line. On failure the key is already taken off bytes,
    // so a caller has to give up rather than try another key.
    for (; i < bytes.size() && i < 20 && bytes[i] >= '0' && bytes[i] <= '9'; ++i)
        n = n * 10 + static_cast<std::uint64_t>(bytes[i] - '0');
    if (i == 0 || i >= bytes.size() || bytes[i] != end) return false;
    bytes.remove_prefix(i + 1);
    return true;
}

// Takes exactly 16 lower-case hex digits and a line end, the form HashText writes; upper case is
// refused.
bool TakeHash(std::string_view& bytes, std::uint64_t& n) {
    if (bytes.size() < 17 || bytes[16] != '\n') return false;
    n = 0;
    for (size_t i = 0; i < 16; ++i) {
        const char ch = bytes[i];
        const int nDigit = ch >= '0' && ch <= '9'   ? ch - '0'
                           : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                                                    : -1;
        if (nDigit < 0) return false;
        n = n << 4 | static_cast<std::uint64_t>(nDigit);
    }
    bytes.remove_prefix(17);
    return true;
}

// Zero-padded to a fixed 16 digits, so 255 becomes 00000000000000ff; the 17th byte of the buffer
// holds the terminator.
std::string HashText(std::uint64_t n) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(n));
    return text;
}

}  // namespace

// The result is stored in copies and also names them, so a change here would leave copies already
// on disk unfindable. Empty input gives the starting value.
std::uint64_t ContentsHash(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char ch : bytes) {
        // Without the cast, a byte of 0x80 or more would be sign-extended where char is signed and
        // would flip the upper bits too.
        hash ^= static_cast<unsigned char>(ch);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

// The old contents are at hand and compared byte for byte; of the new ones only length and hash
// are recorded. The cheap length test spares hashing a file of another size.
bool RollbackCopy::IsWhole(std::string_view fileBytes) const {
    return fileBytes == oldBytes ||
           (fileBytes.size() == nNewLength && ContentsHash(fileBytes) == nNewHash);
}

std::string FormatRollbackCopy(const RollbackCopy& copy) {
    return RollbackCopyHeader(copy) + copy.oldBytes;
}

// The order of the lines is the order ParseRollbackCopy takes them in. Old contents "abc" give
// "old 3 " and their hash; the empty line ends the header.
std::string RollbackCopyHeader(const RollbackCopy& copy) {
    std::string out(kFirstLine);
    out += "path " + std::to_string(copy.path.size()) + "\n" + copy.path + "\n";
    out += "device " + std::to_string(copy.nDevice) + "\n";
    out += "inode " + std::to_string(copy.nInode) + "\n";
    out += "old " + std::to_string(copy.oldBytes.size()) + " " +
           HashText(ContentsHash(copy.oldBytes)) + "\n";
    out += "new " + std::to_string(copy.nNewLength) + " " + HashText(copy.nNewHash) + "\n";
    out += "\n";
    return out;
}

std::optional<RollbackCopy> ParseRollbackCopy(std::string_view bytes) {
    if (bytes.substr(0, kFirstLine.size()) != kFirstLine) return std::nullopt;
    bytes.remove_prefix(kFirstLine.size());
    RollbackCopy copy;
    std::uint64_t nPathLength = 0;
    // The length comes from the file, so it is checked before it is used as an index: a path of 4
    // bytes needs at least 5 left, the last being its line end.
    if (!TakeNumber(bytes, "path", '\n', nPathLength) || nPathLength >= bytes.size() ||
        bytes[nPathLength] != '\n')
        return std::nullopt;
    copy.path.assign(bytes.substr(0, nPathLength));
    bytes.remove_prefix(nPathLength + 1);
    std::uint64_t nOldLength = 0;
    std::uint64_t nOldHash = 0;
    if (!TakeNumber(bytes, "device", '\n', copy.nDevice) ||
        !TakeNumber(bytes, "inode", '\n', copy.nInode) ||
        !TakeNumber(bytes, "old", ' ', nOldLength) || !TakeHash(bytes, nOldHash) ||
        !TakeNumber(bytes, "new", ' ', copy.nNewLength) || !TakeHash(bytes, copy.nNewHash) ||
        bytes.empty() || bytes[0] != '\n')
        return std::nullopt;
    bytes.remove_prefix(1);
    // The old contents must fill the rest exactly: with "old 3", both 2 and 4 remaining bytes are
    // refused.
    if (bytes.size() != nOldLength || ContentsHash(bytes) != nOldHash) return std::nullopt;
    copy.oldBytes.assign(bytes);
    return copy;
}

std::string RollbackFolder() {
    const std::string cache = XdgFolder(std::getenv("XDG_CACHE_HOME"), UserHome(), ".cache");
    return cache.empty() ? cache : cache + "merix/";
}

std::string RollbackCopyPath(const std::string& folder, std::string_view resolvedPath) {
    return folder + HashText(ContentsHash(resolvedPath)) + ".rollback";
}

std::string ResolvedPath(const char* pszPath) {
    if (pszPath == nullptr || *pszPath == '\0') return {};
    // Given a null buffer, realpath allocates the result with malloc, hence free as the deleter.
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(pszPath, nullptr),
                                                               &std::free);
    return resolved ? std::string(resolved.get()) : std::string();
}

std::optional<FoundRollbackCopy> FindRollbackCopy(const char* pszPath) {
    const std::string folder = RollbackFolder();
    const std::string resolved = ResolvedPath(pszPath);
    struct stat st {};
    if (folder.empty() || resolved.empty() || ::stat(resolved.c_str(), &st) != 0)
        return std::nullopt;
    FoundRollbackCopy found{RollbackCopyPath(folder, resolved), {}};
    std::string bytes;
    if (!ReadFileBytes(found.copyPath.c_str(), bytes)) return std::nullopt;
    std::optional<RollbackCopy> copy = ParseRollbackCopy(bytes);
    // A copy of another file: one whose path has the same hash, or the file that this path named
    // when the copy was made, since replaced by another.
    if (!copy || copy->path != resolved || copy->nDevice != st.st_dev || copy->nInode != st.st_ino)
        return std::nullopt;
    found.copy = std::move(*copy);
    return found;
}

namespace {

// A kill while a copy was being made leaves it under the saver's pending name; the file itself
// was not touched yet, so the half-made copy is only a waste of the user's disk.
void RemoveHalfMadeCopy(const char* pszPath) {
    const std::string folder = RollbackFolder();
    const std::string resolved = ResolvedPath(pszPath);
    if (folder.empty() || resolved.empty()) return;
    const std::string copyPath = RollbackCopyPath(folder, resolved);
    // The pending name is built from the file name alone, as the saver does, and only then put in
    // the folder.
    const std::string pending = folder + PendingSaveName(copyPath.substr(folder.size()));
    if (::unlink(pending.c_str()) == 0) SyncDirectory(folder);
}

}  // namespace

void RemoveRollbackCopy(const std::string& copyPath) {
    if (::unlink(copyPath.c_str()) == 0) SyncDirectory(copyPath.substr(0, copyPath.rfind('/') + 1));
}

RollbackFinding CheckRollbackCopy(const char* pszPath) {
    RemoveHalfMadeCopy(pszPath);
    const std::optional<FoundRollbackCopy> found = FindRollbackCopy(pszPath);
    if (!found) return RollbackFinding::kNone;
    std::string bytes;
    // A file that can't be read proves nothing about its state, so the copy stays.
    if (!ReadFileBytes(pszPath, bytes)) return RollbackFinding::kNone;
    // Torn means neither recorded contents, which also covers a file that another program has
    // since changed in place.
    if (!found->copy.IsWhole(bytes)) return RollbackFinding::kTorn;
    RemoveRollbackCopy(found->copyPath);
    return RollbackFinding::kCleared;
}
