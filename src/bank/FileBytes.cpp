#include "bank/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// Closes the descriptor on every way out.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

}  // namespace

bool ReadFileBytes(const char* pszPath, std::string& bytes) {
    bytes.clear();
    if (pszPath == nullptr || *pszPath == '\0') return false;

    // Non-blocking so that a FIFO or device in the path cannot hang the open; only regular files
    // are read.
    const FileDescriptor file(::open(pszPath, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (file.Get() < 0) return false;
    struct stat st {};
    if (::fstat(file.Get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;

    // The size is only a hint: the file is read to its end, whatever it has grown or shrunk to.
    std::string data;
    data.reserve(st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0);
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(file.Get(), buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.append(buffer, static_cast<size_t>(n));
    }
    bytes.swap(data);
    return true;
}

std::string_view TextBeforeNul(std::string_view bytes) {
    const size_t nul = bytes.find('\0');
    return nul == std::string_view::npos ? bytes : bytes.substr(0, nul);
}
