#include "app/platform/files/file_clone.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nimbril {

bool cloneFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    const int source = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (source < 0) return false;
    struct stat status {};
    const bool statted = ::fstat(source, &status) == 0;
    const int target =
        statted ? ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, status.st_mode & 07777) : -1;
    const bool cloned = target >= 0 && ::ioctl(target, FICLONE, source) == 0;
    if (target >= 0) ::close(target);
    ::close(source);
    if (!cloned && target >= 0) ::unlink(to.c_str());
    return cloned;
}

}  // namespace nimbril
