#pragma once
// Scratch directories and child processes for the tests that touch real files.

#include <grp.h>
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

}  // namespace merix_test
