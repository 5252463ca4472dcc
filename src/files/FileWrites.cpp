/*
 * Writes bytes through the system calls until none are left, returning the first real failure as
 * an error code, and flushes a folder's entries without reporting failure.
 */
#include "files/FileWrites.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

std::error_code LastError() { return {errno, std::generic_category()}; }

std::error_code WriteAll(int fd, std::string_view bytes, off_t offset) {
    while (!bytes.empty()) {
        const ssize_t n = offset < 0 ? ::write(fd, bytes.data(), bytes.size())
                                     : ::pwrite(fd, bytes.data(), bytes.size(), offset);
        if (n < 0) {
            if (errno == EINTR) continue;
            return LastError();
        }
        bytes.remove_prefix(static_cast<size_t>(n));
        // pwrite leaves the descriptor's position alone: 10 bytes written at 100 go on at 110.
        if (offset >= 0) offset += n;
    }
    return {};
}

void SyncDirectory(const std::string& prefix) {
    const int fd =
        ::open(prefix.empty() ? "." : prefix.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
