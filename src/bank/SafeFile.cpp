/*
 * Replaces a file by filling a temporary file beside it and renaming that over the target.
 * WriteFileReplacing first resolves links and checks the target, then Fill sets owner, mode and
 * contents through the descriptor. The rename comes only after sync and close have succeeded, so
 * until then the old file is untouched. Errors travel as std::error_code built from errno, which
 * is read straight after the failing call.
 */
#include "bank/SafeFile.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

namespace {

constexpr int kMaxLinkHops = 40;

std::error_code LastError() { return {errno, std::generic_category()}; }

// The process's umask, read without changing it where the system allows.
mode_t CurrentUmask() {
    // The umask call can only read the mask by setting it, which other threads creating files
    // would notice, so the status file is tried first.
    if (FILE* status = std::fopen("/proc/self/status", "re")) {
        static const char kKey[] = "Umask:";
        char line[256];
        long mask = -1;
        while (mask < 0 && std::fgets(line, sizeof line, status)) {
            if (std::strncmp(line, kKey, sizeof kKey - 1) != 0) continue;
            char* end = nullptr;
            mask = std::strtol(line + sizeof kKey - 1, &end, 8);
            // With no octal digits strtol returns 0, which would pass for a valid mask; -1 keeps
            // the fallback in play.
            if (end == line + sizeof kKey - 1) mask = -1;
        }
        (void)std::fclose(status);
        if (mask >= 0) return static_cast<mode_t>(mask & 0777);
    }
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

// Keeps the trailing slash, so a name can be appended directly: "a/b" gives "a/", and "b" gives an
// empty prefix.
std::string DirectoryPrefix(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Follows symbolic links from path to the file that a write would reach.
std::error_code ResolveLinks(std::string& path, struct stat& st, bool& bExists) {
    for (int hops = 0;; ++hops) {
        if (::lstat(path.c_str(), &st) != 0) {
            // A link to a missing file ends here with path naming that file, which is then
            // created. A missing directory gives ENOENT as well and surfaces later, when mkostemp
            // fails.
            if (errno != ENOENT) return LastError();
            bExists = false;
            return {};
        }
        if (!S_ISLNK(st.st_mode)) {
            bExists = true;
            return {};
        }
        // Links that form a cycle would otherwise keep the loop running forever.
        if (hops == kMaxLinkHops)
            return std::make_error_code(std::errc::too_many_symbolic_link_levels);
        // The extra byte reveals truncation: readlink adds no terminator and cuts silently, so a
        // completely filled buffer means the link may be longer. Some file systems report size 0
        // for links, hence PATH_MAX.
        std::string link(static_cast<size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1, '\0');
        const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
        if (n < 0) return LastError();
        if (static_cast<size_t>(n) >= link.size())
            return std::make_error_code(std::errc::filename_too_long);
        link.resize(static_cast<size_t>(n));
        // A relative link counts from the directory holding the link: "/a/b" pointing to "c" leads
        // to "/a/c".
        if (link.empty() || link[0] != '/') link.insert(0, DirectoryPrefix(path));
        path = std::move(link);
    }
}

std::error_code WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // A write may accept only part of the bytes; the loop carries on with the rest.
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return LastError();
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return {};
}

// Best effort: makes the rename itself durable.
void SyncDirectory(const std::string& prefix) {
    const int fd =
        ::open(prefix.empty() ? "." : prefix.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Gives the new file its owner, permissions and contents, on disk.
std::error_code Fill(int fd, const struct stat& old, bool bExists, std::string_view bytes) {
    mode_t mode = 0666 & ~CurrentUmask();
    if (bExists) {
        // Keep the owner where we may (root, or a group we belong to); the mode follows, as a
        // change of owner can clear set-id bits.
        if (old.st_uid != ::geteuid() || old.st_gid != ::getegid())
            (void)::fchown(fd, old.st_uid, old.st_gid);
        mode = old.st_mode & 07777;
    }
    // mkostemp creates the file readable and writable by its owner alone, so the mode has to be
    // set for new files too.
    if (::fchmod(fd, mode) != 0) return LastError();
    if (std::error_code ec = WriteAll(fd, bytes)) return ec;
    if (::fsync(fd) != 0) return LastError();
    return {};
}

}  // namespace

std::error_code WriteFileReplacing(const char* pszPath, std::string_view bytes) {
    if (pszPath == nullptr || *pszPath == '\0')
        return std::make_error_code(std::errc::no_such_file_or_directory);

    std::string target = pszPath;
    struct stat old {};
    bool bExists = false;
    if (std::error_code ec = ResolveLinks(target, old, bExists)) return ec;
    if (bExists) {
        if (S_ISDIR(old.st_mode)) return std::make_error_code(std::errc::is_a_directory);
        if (!S_ISREG(old.st_mode)) return std::make_error_code(std::errc::invalid_argument);
        // Renaming needs write permission on the directory only, so without this check a read-only
        // file would be replaced.
        if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return LastError();
    }

    const std::string prefix = DirectoryPrefix(target);
    // The temporary name adds eight bytes to this one: a leading dot and ".XXXXXX".
    const std::string name = target.substr(prefix.size());
    // A hidden name beside the target; a short fixed one when the target's name is near the limit.
    std::string tempPath =
        prefix + (name.size() + 8 <= NAME_MAX ? "." + name + ".XXXXXX" : ".merix.XXXXXX");
    // The X's are overwritten in place with the name chosen. Sharing the target's directory keeps
    // the rename within one file system.
    const int fd = ::mkostemp(tempPath.data(), O_CLOEXEC);
    if (fd < 0) return LastError();

    std::error_code ec = Fill(fd, old, bExists, bytes);
    // The descriptor is closed even when Fill failed, and the earlier error is the one kept.
    if (::close(fd) != 0 && !ec) ec = LastError();
    if (!ec && ::rename(tempPath.c_str(), target.c_str()) != 0) ec = LastError();
    if (ec) {
        ::unlink(tempPath.c_str());
        return ec;
    }
    SyncDirectory(prefix);
    return {};
}
