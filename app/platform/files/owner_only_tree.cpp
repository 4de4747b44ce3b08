#include "app/platform/files/owner_only_tree.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "app/platform/files/folder_names.h"

namespace nimbril {
namespace {

constexpr mode_t kOthers = S_IRWXG | S_IRWXO;

// Narrows what is open at `descriptor` when it is still `expected` (the entry looked at), this
// user's, and open to others.
bool narrow(int descriptor, const struct stat& expected) {
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || status.st_ino != expected.st_ino || status.st_dev != expected.st_dev ||
        status.st_uid != ::geteuid() || (status.st_mode & kOthers) == 0)
        return false;
    return ::fchmod(descriptor, status.st_mode & ~kOthers & 07777) == 0;
}

std::size_t narrowBelow(int folder, dev_t device, int depth, std::size_t& budget) {
    std::size_t changed = 0;
    for (const std::string& name : namesInOpenFolder(folder)) {
        if (budget == 0) break;
        --budget;
        struct stat status {};
        if (::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) continue;
        const bool isFolder = S_ISDIR(status.st_mode);
        // Links, devices and sockets stay as they are; so does what is not this user's.
        if (!(isFolder || S_ISREG(status.st_mode) || S_ISFIFO(status.st_mode)) || status.st_uid != ::geteuid() ||
            status.st_dev != device)
            continue;
        if (!isFolder && (status.st_mode & kOthers) == 0) continue;
        // Opened without following a link planted meanwhile, and changed only as what was looked at.
        constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
        int descriptor = ::openat(folder, name.c_str(), O_RDONLY | kFlags | (isFolder ? O_DIRECTORY : 0));
        // A file its owner may only write to opens for writing, which changes nothing in it.
        if (descriptor < 0 && errno == EACCES && S_ISREG(status.st_mode))
            descriptor = ::openat(folder, name.c_str(), O_WRONLY | kFlags);
        if (descriptor < 0) continue;
        if ((status.st_mode & kOthers) != 0 && narrow(descriptor, status)) ++changed;
        if (isFolder && depth > 0) changed += narrowBelow(descriptor, device, depth - 1, budget);
        ::close(descriptor);
    }
    return changed;
}

}  // namespace

std::size_t keepTreeToOwner(const std::filesystem::path& folder, int depth) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return 0;
    std::size_t changed = 0;
    struct stat status {};
    if (::fstat(descriptor, &status) == 0) {
        std::size_t budget = kMostNarrowedEntries;
        changed = narrowBelow(descriptor, status.st_dev, depth, budget);
    }
    ::close(descriptor);
    return changed;
}

}  // namespace nimbril
