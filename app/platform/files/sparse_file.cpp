#include "app/platform/files/sparse_file.h"

#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace nimbril {

bool makeSparseFile(const std::filesystem::path& file, std::uint64_t bytes) {
    if (bytes > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) return false;
    std::error_code error;
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(file, error))) std::filesystem::remove(file, error);
    const int fd = ::open(file.c_str(), O_CREAT | O_TRUNC | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const bool sized = ::ftruncate(fd, static_cast<off_t>(bytes)) == 0;
    return ::close(fd) == 0 && sized;
}

}  // namespace nimbril
