#include "files/SafeFile.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <utility>

#include "files/FileWrites.h"
#include "files/RollbackCopy.h"

namespace {

constexpr int kMaxLinkHops = 40;
// How much of a new file is written before the disk is set to work on it.
constexpr off_t kWritebackBytes = off_t{1} << 20;

// The process's umask, read without changing it where the system allows.
mode_t CurrentUmask() {
    if (FILE* status = std::fopen("/proc/self/status", "re")) {
        static const char kKey[] = "Umask:";
        char line[256];
        long mask = -1;
        while (mask < 0 && std::fgets(line, sizeof line, status)) {
            if (std::strncmp(line, kKey, sizeof kKey - 1) != 0) continue;
            char* end = nullptr;
            mask = std::strtol(line + sizeof kKey - 1, &end, 8);
            if (end == line + sizeof kKey - 1) mask = -1;
        }
        (void)std::fclose(status);
        if (mask >= 0) return static_cast<mode_t>(mask & 0777);
    }
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

std::string DirectoryPrefix(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Follows symbolic links from path to the file that a write would reach.
std::error_code ResolveLinks(std::string& path, struct stat& st, bool& bExists) {
    for (int hops = 0;; ++hops) {
        if (::lstat(path.c_str(), &st) != 0) {
            if (errno != ENOENT) return LastError();
            bExists = false;
            return {};
        }
        if (!S_ISLNK(st.st_mode)) {
            bExists = true;
            return {};
        }
        if (hops == kMaxLinkHops)
            return std::make_error_code(std::errc::too_many_symbolic_link_levels);
        std::string link(static_cast<size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1, '\0');
        const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
        if (n < 0) return LastError();
        if (static_cast<size_t>(n) >= link.size())
            return std::make_error_code(std::errc::filename_too_long);
        link.resize(static_cast<size_t>(n));
        if (link.empty() || link[0] != '/') link.insert(0, DirectoryPrefix(path));
        path = std::move(link);
    }
}

// Gives the new file its owner, permissions and contents, on disk.
std::error_code Fill(int fd, const struct stat& old, bool bExists, const ByteProducer& produce) {
    mode_t mode = 0666 & ~CurrentUmask();
    if (bExists) {
        // Keep the owner where we may (root, or a group we belong to); the mode follows, as a
        // change of owner can clear set-id bits.
        if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
            // A refusal is no failure: the file then stays ours, as any new file would be.
            [[maybe_unused]] const int nChown = ::fchown(fd, old.st_uid, old.st_gid);
        }
        mode = old.st_mode & 07777;
    }
    if (::fchmod(fd, mode) != 0) return LastError();
    std::error_code ec;
    off_t nWritten = 0;
    off_t nStarted = 0;  // the disk has been set to work on the bytes before this
    produce([fd, &ec, &nWritten, &nStarted](std::string_view piece) {
        if (ec) return false;
        ec = WriteAll(fd, piece);
        nWritten += static_cast<off_t>(piece.size());
        // The disk is set to work on each MiB as soon as it is written, while the rest is
        // produced: the sync at the end then waits for the last of it only.
        if (!ec && nWritten - nStarted >= kWritebackBytes) {
            (void)::sync_file_range(fd, nStarted, nWritten - nStarted, SYNC_FILE_RANGE_WRITE);
            nStarted = nWritten;
        }
        return !ec;
    });
    if (ec) return ec;
    if (::fsync(fd) != 0) return LastError();
    return {};
}

bool RefusesNewFiles(int error) { return error == EACCES || error == EPERM; }

// A new file that has no name until it is complete: nothing is left behind if we die first.
// Returns -1 with errno set when the directory refuses it.
int OpenUnnamed(const std::string& prefix) {
    return ::open(prefix.empty() ? "." : prefix.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
}

bool UnnamedFilesUnsupported(int error) {
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL || error == ENOENT;
}

std::error_code LinkUnnamed(int fd, const std::string& pendingPath) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0;; ++attempt) {
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, pendingPath.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return {};
        // Another save of the same target left its file there a moment ago.
        if (errno != EEXIST || attempt == 1) return LastError();
        ::unlink(pendingPath.c_str());
    }
}

std::function<void(InPlaceStage)>& StageObserver() {
    static std::function<void(InPlaceStage)> observer;
    return observer;
}

void Reach(InPlaceStage stage) {
    if (StageObserver()) StageObserver()(stage);
}

std::error_code ReadAll(int fd, std::string& bytes) {
    char block[64 << 10];
    for (off_t offset = 0;;) {
        const ssize_t n = ::pread(fd, block, sizeof block, offset);
        if (n == 0) return {};
        if (n < 0) {
            if (errno == EINTR) continue;
            return LastError();
        }
        bytes.append(block, static_cast<size_t>(n));
        offset += n;
    }
}

// Writes bytes over the file from its start, then cuts it to their length and syncs it: nothing
// is reserved ahead, and no byte past the new end goes before all new bytes are written.
std::error_code Overwrite(int fd, std::string_view bytes) {
    const size_t nHalf = bytes.size() / 2;
    if (std::error_code ec = WriteAll(fd, bytes.substr(0, nHalf), 0)) return ec;
    Reach(InPlaceStage::kRewriting);
    if (std::error_code ec = WriteAll(fd, bytes.substr(nHalf), static_cast<off_t>(nHalf)))
        return ec;
    Reach(InPlaceStage::kRewritten);
    if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0 || ::fsync(fd) != 0)
        return LastError();
    return {};
}

// The folder of the copies and those above it that are missing, private to the user, each made
// durable in its parent.
std::error_code MakeRollbackFolder(const std::string& folder) {
    for (size_t slash = folder.find('/', 1); slash != std::string::npos;
         slash = folder.find('/', slash + 1)) {
        const std::string dir = folder.substr(0, slash);
        if (::mkdir(dir.c_str(), 0700) == 0)
            SyncDirectory(DirectoryPrefix(dir));
        else if (errno != EEXIST)
            return LastError();
    }
    return {};
}

std::error_code ReplaceWhole(const char* pszPath, const ByteProducer& produce,
                             bool bMayRewriteInPlace);

// Keeps the copy of the old contents whole on disk before the rewrite may start: written under
// another name, synced, renamed, the folder synced.
std::error_code KeepRollbackCopy(const RollbackCopy& copy, std::string& copyPath) {
    const std::string folder = RollbackFolder();
    if (folder.empty()) return RollbackCopyError(ENOENT);
    copyPath = RollbackCopyPath(folder, copy.path);
    // A copy that an interrupted rewrite of this file left may be the only good version of it,
    // until a load has settled it; and a copy of another file is not ours to replace. Only one
    // that this whole file has made needless goes.
    if (::access(copyPath.c_str(), F_OK) == 0) {
        const std::optional<FoundRollbackCopy> found = FindRollbackCopy(copy.path.c_str());
        if (!found || found->copyPath != copyPath || !found->copy.IsWhole(copy.oldBytes))
            return RollbackCopyInTheWayError();
    }
    if (std::error_code ec = MakeRollbackFolder(folder)) return RollbackCopyError(ec.value());
    const std::string header = RollbackCopyHeader(copy);
    const std::string_view old = copy.oldBytes;
    const std::error_code ec = ReplaceWhole(
        copyPath.c_str(),
        [&header, old](const ByteSink& sink) {
            if (!sink(header) || !sink(old.substr(0, old.size() / 2))) return;
            Reach(InPlaceStage::kCopyWriting);
            sink(old.substr(old.size() / 2));
        },
        false);
    return ec ? RollbackCopyError(ec.value()) : ec;
}

// The rewrite itself, of the open file: the copy first, then the new bytes; a rewrite that
// fails puts the old bytes back at once.
std::error_code RewriteWithCopy(int fd, const std::string& target, std::string_view bytes) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return LastError();
    if (!S_ISREG(st.st_mode)) return NotARegularFileError();
    RollbackCopy copy;
    copy.path = ResolvedPath(target.c_str());
    if (copy.path.empty()) return LastError();
    copy.nDevice = st.st_dev;
    copy.nInode = st.st_ino;
    copy.nNewLength = bytes.size();
    copy.nNewHash = ContentsHash(bytes);
    if (std::error_code ec = ReadAll(fd, copy.oldBytes)) return ec;
    std::string copyPath;
    if (std::error_code ec = KeepRollbackCopy(copy, copyPath)) return ec;
    Reach(InPlaceStage::kCopyKept);
    const std::error_code ec = Overwrite(fd, bytes);
    // Where the old bytes cannot go back either, the copy is the one good version left.
    if (ec && Overwrite(fd, copy.oldBytes)) return ec;
    RemoveRollbackCopy(copyPath);
    return ec;
}

// Rewrites a writable target in place, for a directory that refuses new files.
std::error_code RewriteInPlace(const std::string& target, const ByteProducer& produce) {
    std::string bytes;
    produce([&bytes](std::string_view piece) {
        bytes += piece;
        return true;
    });
    // Read too: the old contents go into the copy.
    const int fd = ::open(target.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return LastError();
    std::error_code ec = RewriteWithCopy(fd, target, bytes);
    if (::close(fd) != 0 && !ec) ec = LastError();
    return ec;
}

// The saver's own errors.
class SaveErrorCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "merix-save"; }
    std::string message(int nValue) const override {
        return nValue == kNotARegularFile ? "not a regular file"
                                          : "a rollback copy of an interrupted save is kept";
    }

    static constexpr int kNotARegularFile = 1;
    static constexpr int kRollbackCopyInTheWay = 2;
};

const SaveErrorCategory& SaveErrors() {
    static const SaveErrorCategory category;
    return category;
}

// The rollback copy could not be made: the value is the errno.
class RollbackCopyCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "merix-rollback-copy"; }
    std::string message(int nValue) const override {
        return "rollback copy: " + std::generic_category().message(nValue);
    }
};

}  // namespace

std::error_code NotARegularFileError() {
    return {SaveErrorCategory::kNotARegularFile, SaveErrors()};
}

std::error_code RollbackCopyInTheWayError() {
    return {SaveErrorCategory::kRollbackCopyInTheWay, SaveErrors()};
}

std::error_code RollbackCopyError(int nErrno) {
    static const RollbackCopyCategory category;
    return {nErrno, category};
}

bool IsRollbackCopyError(std::error_code error) {
    return error.category() == RollbackCopyError(0).category();
}

std::string PendingSaveName(std::string_view fileName) {
    static const char kSuffix[] = ".merix-save";
    if (fileName.size() + sizeof kSuffix <= NAME_MAX) return "." + std::string(fileName) + kSuffix;
    // Still one fixed name per target, short enough for any file system.
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx",
                  static_cast<unsigned long long>(std::hash<std::string_view>{}(fileName)));
    return ".merix-" + std::string(hash) + ".save";
}

namespace {

std::error_code ReplaceWhole(const char* pszPath, const ByteProducer& produce,
                             bool bMayRewriteInPlace) {
    if (pszPath == nullptr || *pszPath == '\0')
        return std::make_error_code(std::errc::no_such_file_or_directory);

    std::string target = pszPath;
    struct stat old {};
    bool bExists = false;
    if (std::error_code ec = ResolveLinks(target, old, bExists)) return ec;
    if (bExists) {
        if (S_ISDIR(old.st_mode)) return std::make_error_code(std::errc::is_a_directory);
        if (!S_ISREG(old.st_mode)) return NotARegularFileError();
        if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return LastError();
    }

    const std::string prefix = DirectoryPrefix(target);
    const std::string pendingPath = prefix + PendingSaveName(target.substr(prefix.size()));
    // What an earlier save left between its link and its rename.
    ::unlink(pendingPath.c_str());

    bool bNamed = false;
    int fd = OpenUnnamed(prefix);
    if (fd < 0 && UnnamedFilesUnsupported(errno)) {
        bNamed = true;
        fd = ::open(pendingPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    }
    if (fd < 0) {
        const int error = errno;
        if (bMayRewriteInPlace && bExists && RefusesNewFiles(error))
            return RewriteInPlace(target, produce);
        return {error, std::generic_category()};
    }

    std::error_code ec;
    try {
        ec = Fill(fd, old, bExists, produce);
    } catch (...) {
        // A producer that throws leaves nothing behind either.
        ::close(fd);
        if (bNamed) ::unlink(pendingPath.c_str());
        throw;
    }
    bool bPending = bNamed;
    if (!ec && !bNamed) {
        ec = LinkUnnamed(fd, pendingPath);
        bPending = !ec;
    }
    if (::close(fd) != 0 && !ec) ec = LastError();
    if (!ec && ::rename(pendingPath.c_str(), target.c_str()) != 0) ec = LastError();
    if (ec) {
        if (bPending) ::unlink(pendingPath.c_str());
        return ec;
    }
    SyncDirectory(prefix);
    return {};
}

}  // namespace

std::error_code WriteFileReplacing(const char* pszPath, const ByteProducer& produce) {
    return ReplaceWhole(pszPath, produce, true);
}

void SetInPlaceStageObserver(std::function<void(InPlaceStage)> observer) {
    StageObserver() = std::move(observer);
}

std::error_code RestoreRollbackCopy(const char* pszPath) {
    const std::optional<FoundRollbackCopy> found = FindRollbackCopy(pszPath);
    if (!found) return std::make_error_code(std::errc::no_such_file_or_directory);
    const int fd = ::open(pszPath, O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return LastError();
    std::error_code ec = Overwrite(fd, found->copy.oldBytes);
    if (::close(fd) != 0 && !ec) ec = LastError();
    if (!ec) RemoveRollbackCopy(found->copyPath);
    return ec;
}

std::error_code WriteFileReplacing(const char* pszPath, std::string_view bytes) {
    return WriteFileReplacing(pszPath, [bytes](const ByteSink& sink) { sink(bytes); });
}
