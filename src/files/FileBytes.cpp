#include "files/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "files/SafeFile.h"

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

std::error_code ReadFileBlocks(const char* pszPath,
                               const std::function<void(std::string_view)>& consume,
                               const std::function<void(size_t)>& expect) {
    const auto lastError = [] { return std::error_code(errno, std::generic_category()); };
    if (pszPath == nullptr || *pszPath == '\0')
        return std::make_error_code(std::errc::no_such_file_or_directory);

    // Non-blocking so that a FIFO or device in the path cannot hang the open; only regular files
    // are read.
    const FileDescriptor file(::open(pszPath, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (file.Get() < 0) return lastError();
    struct stat st {};
    if (::fstat(file.Get(), &st) != 0) return lastError();
    if (S_ISDIR(st.st_mode)) return std::make_error_code(std::errc::is_a_directory);
    if (!S_ISREG(st.st_mode)) return NotARegularFileError();

    // The size is only a hint: the file is read to its end, whatever it has grown or shrunk to.
    if (expect) expect(static_cast<size_t>(st.st_size));
    // Small enough that a block is still in the processor's cache when it is parsed.
    constexpr size_t kBlock = size_t{256} << 10;
    // Not zeroed first: every byte handed on has been read into it.
    const std::unique_ptr<char[]> buffer(new char[kBlock]);
    for (;;) {
        const ssize_t n = ::read(file.Get(), buffer.get(), kBlock);
        if (n == 0) return {};
        if (n < 0) {
            if (errno == EINTR) continue;
            return lastError();
        }
        consume(std::string_view(buffer.get(), static_cast<size_t>(n)));
    }
}

bool ReadFileBytes(const char* pszPath, std::string& bytes) {
    bytes.clear();
    std::string data;
    const bool bRead = !ReadFileBlocks(
        pszPath, [&data](std::string_view block) { data.append(block); },
        [&data](size_t nSize) { data.reserve(nSize); });
    if (bRead) bytes.swap(data);
    return bRead;
}
