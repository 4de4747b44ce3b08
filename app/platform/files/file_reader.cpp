#include "app/platform/files/file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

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

bool isSmallRegularFile(const struct stat& info, std::size_t maxBytes) {
    return S_ISREG(info.st_mode) && info.st_size >= 0 && static_cast<std::size_t>(info.st_size) <= maxBytes;
}

}  // namespace

std::optional<std::string> BoundedFileReader::read(const std::string& path) {
    if (path.empty()) return std::nullopt;
    // Look before opening, so a device is never opened; look again at what was opened, in
    // case the path changed in between. O_NONBLOCK keeps a FIFO from holding up the open.
    struct stat before {};
    if (::stat(path.c_str(), &before) != 0 || !isSmallRegularFile(before, m_maxBytes)) return std::nullopt;
    Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0) return std::nullopt;
    struct stat opened {};
    if (::fstat(file.get(), &opened) != 0 || !isSmallRegularFile(opened, m_maxBytes)) return std::nullopt;

    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(opened.st_size));
    char chunk[64 * 1024];
    while (true) {
        const ssize_t got = ::read(file.get(), chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (got == 0) break;
        // The file may have grown since the look.
        if (bytes.size() + static_cast<std::size_t>(got) > m_maxBytes) return std::nullopt;
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    return bytes;
}

std::optional<std::string> FakeFileReader::read(const std::string& path) {
    ++m_reads[path];
    auto found = m_files.find(path);
    if (found == m_files.end()) return std::nullopt;
    return found->second;
}

int FakeFileReader::reads(const std::string& path) const {
    auto found = m_reads.find(path);
    return found == m_reads.end() ? 0 : found->second;
}

}  // namespace nimbril
