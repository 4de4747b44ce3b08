#include "app/platform/files/private_append.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/base/write_all.h"

namespace nimbril {

Result<void, SystemError> appendPrivately(const std::filesystem::path& file, std::string_view bytes) {
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0) return SystemError::posix(errno);
    struct stat status {};
    if (::fstat(descriptor, &status) == 0 && (status.st_mode & 0077) != 0) ::fchmod(descriptor, 0600);
    const bool written = writeAll(descriptor, bytes);
    const int failure = written ? 0 : errno;
    ::close(descriptor);
    if (!written) return SystemError::posix(failure);
    return {};
}

}  // namespace nimbril
