#pragma once
// Scratch directories and child processes for the tests that touch real files.

#include <fcntl.h>
#include <grp.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <string_view>

#include "files/SafeFile.h"

namespace merix_test {

// A fresh directory under /tmp that anyone may enter, removed with all it holds.
class TempDir {
public:
    TempDir() {
        char pattern[] = "/tmp/merix-test-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        if (made != nullptr) {
            m_path = made;
            ::chmod(made, 0755);
        }
    }
    ~TempDir() {
        if (m_path.empty()) return;
        std::error_code ec;
        // Read-only folders left by a test must be writable again before they can be emptied.
        for (auto it = std::filesystem::recursive_directory_iterator(m_path, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (it->is_directory(ec) && !it->is_symlink(ec)) ::chmod(it->path().c_str(), 0755);
        }
        ::chmod(m_path.c_str(), 0755);
        std::filesystem::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    bool IsValid() const { return !m_path.empty(); }
    const std::string& Path() const { return m_path; }
    std::string Path(const std::string& name) const { return m_path + "/" + name; }

    // The names in the directory (not recursive).
    std::set<std::string> Names(const std::string& sub = std::string()) const {
        std::set<std::string> names;
        std::error_code ec;
        for (const auto& entry :
             std::filesystem::directory_iterator(sub.empty() ? m_path : Path(sub), ec))
            names.insert(entry.path().filename().string());
        return names;
    }

private:
    std::string m_path;
};

inline void WriteBytes(const std::string& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline mode_t ModeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

constexpr int kChildSetupFailed = 254;
constexpr int kChildCrashed = 255;

// Runs fn in a child process and returns what it returned (0 to 253). With bUnprivileged and
// when the tests run as root, the child first becomes the user nobody, so that file permissions
// hold for it.
inline int RunInChild(const std::function<int()>& fn, bool bUnprivileged = false) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (bUnprivileged && ::geteuid() == 0) {
            if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(kChildSetupFailed);
        }
        ::_exit(fn() & 0xff);
    }
    if (pid < 0) return kChildSetupFailed;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return kChildCrashed;
    return WEXITSTATUS(status);
}

// Makes a folder refuse new files while the files in it may still be written, for as long as it
// lives: immutable (chattr +i) when the tests run as root, whom permissions do not stop, else
// read-only (0555). IsLocked is false where neither takes (a file system without the flag).
class FolderLock {
public:
    explicit FolderLock(const std::string& folder) : m_folder(folder) {
        if (::geteuid() != 0) {
            m_bLocked = ::chmod(folder.c_str(), 0555) == 0;
            return;
        }
        m_bImmutable = m_bLocked = SetImmutable(true);
    }
    ~FolderLock() {
        if (m_bImmutable) SetImmutable(false);
        if (m_bLocked) ::chmod(m_folder.c_str(), 0755);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool IsLocked() const { return m_bLocked; }

private:
    bool SetImmutable(bool bOn) {
        const int fd = ::open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return false;
        int flags = 0;
        bool bDone = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = bOn ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        bDone = bDone && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return bDone;
    }

    std::string m_folder;
    bool m_bLocked = false;
    bool m_bImmutable = false;
};

// Points the user's cache folder ($XDG_CACHE_HOME) at a fresh folder that anyone may write, for
// as long as it lives; child processes started meanwhile inherit it.
class CacheFolder {
public:
    explicit CacheFolder(const std::string& folder) : m_folder(folder) {
        if (const char* old = std::getenv("XDG_CACHE_HOME")) m_old = old;
        m_bHadOld = std::getenv("XDG_CACHE_HOME") != nullptr;
        ::mkdir(folder.c_str(), 0777);
        ::chmod(folder.c_str(), 0777);
        ::setenv("XDG_CACHE_HOME", folder.c_str(), 1);
    }
    ~CacheFolder() {
        if (m_bHadOld)
            ::setenv("XDG_CACHE_HOME", m_old.c_str(), 1);
        else
            ::unsetenv("XDG_CACHE_HOME");
    }
    CacheFolder(const CacheFolder&) = delete;
    CacheFolder& operator=(const CacheFolder&) = delete;

    // Where the program keeps its rollback copies.
    std::string Copies() const { return m_folder + "/merix"; }

private:
    std::string m_folder;
    std::string m_old;
    bool m_bHadOld = false;
};

// Saves bytes to path in a child that kills itself at stage of a rewrite in place; true when it
// died there.
inline bool SaveKilledAt(const std::string& path, const std::string& bytes, InPlaceStage stage) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        SetInPlaceStageObserver([stage](InPlaceStage reached) {
            if (reached == stage) ::raise(SIGKILL);
        });
        (void)WriteFileReplacing(path.c_str(), bytes);
        ::_exit(0);
    }
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFSIGNALED(status) &&
           WTERMSIG(status) == SIGKILL;
}

inline ino_t InodeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

}  // namespace merix_test
