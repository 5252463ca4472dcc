/*
 * Recognises UTF-16 text from a file's first bytes, so that it can be refused with an error code
 * of its own. IsUtf16File reads the head of a regular file and hands it to the two tests on bytes,
 * first for a mark, then for the pattern of line feeds.
 */
#include "files/Utf16Mark.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

class Utf16Category : public std::error_category {
public:
    const char* name() const noexcept override { return "merix-utf16"; }
    std::string message(int /*value*/) const override { return "UTF-16 text"; }
};

}  // namespace

bool StartsWithUtf16Mark(std::string_view bytes) {
    return bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF";
}

bool LooksLikeUnmarkedUtf16(std::string_view head) {
    head = head.substr(0, kUtf16HeadBytes);
    if (StartsWithUtf16Mark(head) || head.substr(0, 3) == "\xEF\xBB\xBF") return false;
    size_t nParity = 2;  // none seen yet
    // "a" and a line feed are 61 00 0A 00 in little endian, with the line feed at offset 2, and 00
    // 61 00 0A in big endian, at offset 3. One line feed of the other parity, or one without a
    // zero byte before it, settles the answer as false.
    for (size_t p = 0; p < head.size(); ++p) {
        const void* found = std::memchr(head.data() + p, '\n', head.size() - p);
        if (found == nullptr) break;
        p = static_cast<size_t>(static_cast<const char*>(found) - head.data());
        if (p == 0 || head[p - 1] != '\0') return false;
        if (nParity != 2 && p % 2 != nParity) return false;
        nParity = p % 2;
    }
    return nParity != 2;
}

bool IsUtf16File(const char* pszPath) {
    if (pszPath == nullptr || *pszPath == '\0') return false;
    // Opened as the reader opens it, so that a FIFO or device cannot hang here either.
    const int fd = ::open(pszPath, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return false;
    struct stat st {};
    char head[kUtf16HeadBytes];
    size_t nRead = 0;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        while (nRead < sizeof head) {
            const ssize_t n =
                ::pread(fd, head + nRead, sizeof head - nRead, static_cast<off_t>(nRead));
            // An interrupted read is tried again; a short one continues at nRead until the buffer
            // is full or the file ends.
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            nRead += static_cast<size_t>(n);
        }
    }
    ::close(fd);
    const std::string_view bytes(head, nRead);
    return StartsWithUtf16Mark(bytes) || LooksLikeUnmarkedUtf16(bytes);
}

std::error_code Utf16FileError() {
    // Error categories are compared by address, so every code must refer to this one object.
    static const Utf16Category category;
    return {1, category};
}
