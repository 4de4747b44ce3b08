#include "app/platform/files/chunked_read.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace nimbril {
namespace {

// Closes the descriptor however the read ends; an error while closing changes nothing.
struct ChunkedReadFile {
    int descriptor;
    ~ChunkedReadFile() { ::close(descriptor); }
};

}  // namespace

Result<ChunkedReadEnd, SystemError> readFileInChunks(const std::filesystem::path& file, std::size_t chunkSize,
                                                     const std::function<bool(std::span<const std::uint8_t>)>& take) {
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return SystemError::posix(errno);
    const ChunkedReadFile opened{descriptor};
    std::vector<std::uint8_t> chunk(chunkSize > 0 ? chunkSize : 1);
    for (;;) {
        const ssize_t got = ::read(opened.descriptor, chunk.data(), chunk.size());
        if (got < 0) {
            if (errno == EINTR) continue;
            return SystemError::posix(errno);
        }
        if (got == 0) return ChunkedReadEnd::finished;
        if (!take(std::span<const std::uint8_t>(chunk.data(), static_cast<std::size_t>(got))))
            return ChunkedReadEnd::stopped;
    }
}

}  // namespace nimbril
