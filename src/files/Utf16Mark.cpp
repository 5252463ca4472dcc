#include "files/Utf16Mark.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

bool StartsWithUtf16Mark(std::string_view bytes) {
    return bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF";
}

bool IsUtf16File(const char* pszPath) {
    if (pszPath == nullptr || *pszPath == '\0') return false;
    // Opened as the reader opens it, so that a FIFO or device cannot hang here either.
    const int fd = ::open(pszPath, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return false;
    struct stat st {};
    char head[2] = {};
    ssize_t n = -1;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        do {
            n = ::pread(fd, head, sizeof head, 0);
        } while (n < 0 && errno == EINTR);
    }
    ::close(fd);
    return n == sizeof head && StartsWithUtf16Mark(std::string_view(head, sizeof head));
}
