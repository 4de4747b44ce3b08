#include "app/base/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace nimbril {

namespace {

// Closes the descriptor on every way out.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

FileReadError failure(FileReadError::Kind kind, int systemError = 0) {
    return FileReadError{kind, systemError, 0};
}

FileReadError tooLarge(std::size_t limit) { return FileReadError{FileReadError::Kind::tooLarge, 0, limit}; }

// Opens a regular file for reading. Looks before opening, so a device is never opened, and
// again at what was opened, in case the name changed in between; O_NONBLOCK keeps a FIFO from
// holding up the open.
Result<int, FileReadError> openRegular(const std::filesystem::path& file, struct stat& opened) {
    struct stat before {};
    if (::stat(file.c_str(), &before) != 0) return failure(FileReadError::Kind::cannotOpen, errno);
    if (!S_ISREG(before.st_mode)) return failure(FileReadError::Kind::notARegularFile);
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return failure(FileReadError::Kind::cannotOpen, errno);
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        const int error = errno;
        ::close(fd);
        return S_ISREG(opened.st_mode) ? failure(FileReadError::Kind::cannotRead, error)
                                       : failure(FileReadError::Kind::notARegularFile);
    }
    return fd;
}

// What a read does with bytes past its limit: refuses the file, or stops before them.
enum class PastLimit { refuse, stop };

// Reads from where the descriptor stands to the end, at most `maxBytes`.
Result<std::string, FileReadError> readToEnd(int fd, std::size_t maxBytes, std::size_t expected, PastLimit past) {
    std::string bytes;
    bytes.reserve(expected < maxBytes ? expected : maxBytes);
    char chunk[64 * 1024];
    while (true) {
        const std::size_t room = maxBytes - bytes.size();
        if (room == 0 && past == PastLimit::stop) return bytes;
        // One byte past the limit is enough to see that there is more.
        const std::size_t ask = room < sizeof chunk ? room + 1 : sizeof chunk;
        const ssize_t got = ::read(fd, chunk, past == PastLimit::stop && ask > room ? room : ask);
        if (got < 0) {
            if (errno == EINTR) continue;
            return failure(FileReadError::Kind::cannotRead, errno);
        }
        if (got == 0) return bytes;
        // The file may have grown since it was looked at.
        if (static_cast<std::size_t>(got) > room) return tooLarge(maxBytes);
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
}

}  // namespace

std::string FileReadError::reason() const {
    switch (kind) {
        case Kind::cannotOpen:
        case Kind::cannotRead:
            return std::strerror(systemError);
        case Kind::notARegularFile:
            return "is not a regular file";
        case Kind::tooLarge:
            return "is larger than " + std::to_string(limit) + " bytes";
    }
    return {};
}

Result<std::string, FileReadError> readFileBytes(const std::filesystem::path& file, std::size_t maxBytes) {
    struct stat opened {};
    auto fd = openRegular(file, opened);
    if (!fd.ok()) return fd.error();
    const Descriptor open(fd.value());
    // Files of the kernel (/proc) say 0 and are read to their end.
    const auto size = static_cast<std::size_t>(opened.st_size < 0 ? 0 : opened.st_size);
    if (size > maxBytes) return tooLarge(maxBytes);
    return readToEnd(open.get(), maxBytes, size, PastLimit::refuse);
}

Result<std::string, FileReadError> readFileEnd(const std::filesystem::path& file, std::size_t count) {
    struct stat opened {};
    auto fd = openRegular(file, opened);
    if (!fd.ok()) return fd.error();
    const Descriptor open(fd.value());
    const auto size = static_cast<std::size_t>(opened.st_size < 0 ? 0 : opened.st_size);
    if (size > count && ::lseek(open.get(), static_cast<off_t>(size - count), SEEK_SET) < 0)
        return failure(FileReadError::Kind::cannotRead, errno);
    // What a file that grows meanwhile writes later is not read.
    return readToEnd(open.get(), count, count < size ? count : size, PastLimit::stop);
}

}  // namespace nimbril
