#include "app/platform/files/same_bytes.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace nimbril {
namespace {

// A regular file opened for reading with its size; never a link's target, and a FIFO in its
// place is not waited on.
class OpenRegularFile {
public:
    explicit OpenRegularFile(const std::filesystem::path& path)
        : m_fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY)) {
        struct stat status {};
        if (m_fd >= 0 && ::fstat(m_fd, &status) == 0 && S_ISREG(status.st_mode)) {
            m_size = status.st_size;
            return;
        }
        if (m_fd >= 0) ::close(m_fd);
        m_fd = -1;
    }
    ~OpenRegularFile() {
        if (m_fd >= 0) ::close(m_fd);
    }
    OpenRegularFile(const OpenRegularFile&) = delete;
    OpenRegularFile& operator=(const OpenRegularFile&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    off_t size() const { return m_size; }

    // Fills `into` as far as the file goes: how many bytes came, or -1 on a failure.
    ssize_t fill(char* into, std::size_t count) {
        std::size_t got = 0;
        while (got < count) {
            const ssize_t n = ::read(m_fd, into + got, count - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return -1;
            if (n == 0) break;
            got += static_cast<std::size_t>(n);
        }
        return static_cast<ssize_t>(got);
    }

private:
    int m_fd;
    off_t m_size = -1;
};

constexpr std::size_t kChunk = 64 * 1024;

}  // namespace

bool holdSameBytes(const std::filesystem::path& a, const std::filesystem::path& b) {
    OpenRegularFile first(a);
    OpenRegularFile second(b);
    if (!first.isOpen() || !second.isOpen() || first.size() != second.size()) return false;
    const std::size_t chunk = std::min(kChunk, static_cast<std::size_t>(first.size()) + 1);
    std::string left(chunk, '\0');
    std::string right(chunk, '\0');
    while (true) {
        const ssize_t got = first.fill(left.data(), left.size());
        if (got < 0 || second.fill(right.data(), static_cast<std::size_t>(got)) != got) return false;
        if (std::memcmp(left.data(), right.data(), static_cast<std::size_t>(got)) != 0) return false;
        // Both at their ends together: the second has nothing past the first's last byte.
        if (static_cast<std::size_t>(got) < left.size()) return second.fill(right.data(), 1) == 0;
    }
}

bool holdsBytes(const std::filesystem::path& file, std::string_view bytes) {
    OpenRegularFile opened(file);
    if (!opened.isOpen() || opened.size() != static_cast<off_t>(bytes.size())) return false;
    std::string chunk(std::min(kChunk, bytes.size() + 1), '\0');
    while (true) {
        const ssize_t got = opened.fill(chunk.data(), std::min(chunk.size(), bytes.size() + 1));
        if (got < 0 || static_cast<std::size_t>(got) > bytes.size()) return false;
        if (std::memcmp(chunk.data(), bytes.data(), static_cast<std::size_t>(got)) != 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(got));
        if (got == 0) return bytes.empty();
    }
}

}  // namespace nimbril
