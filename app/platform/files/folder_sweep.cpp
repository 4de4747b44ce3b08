#include "app/platform/files/folder_sweep.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "app/platform/files/folder_names.h"

namespace nimbril {
namespace {

// Nested folders deeper than this are left alone: the folders swept hold one level.
constexpr int kDeepestSweep = 16;
constexpr int kOpenSweptFolder = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

void removeSweptEntry(int parent, const std::string& name, int depth);

void removeSweptContents(int folder, int depth) {
    for (const std::string& name : namesInOpenFolder(folder)) removeSweptEntry(folder, name, depth);
}

// A file or link goes with unlinkat; a real folder (opened without following a link) is emptied
// first.
void removeSweptEntry(int parent, const std::string& name, int depth) {
    if (::unlinkat(parent, name.c_str(), 0) == 0) return;
    if (errno != EISDIR && errno != EPERM) return;
    if (depth >= kDeepestSweep) return;
    const int sub = ::openat(parent, name.c_str(), kOpenSweptFolder);
    if (sub < 0) return;
    removeSweptContents(sub, depth + 1);
    ::close(sub);
    ::unlinkat(parent, name.c_str(), AT_REMOVEDIR);
}

}  // namespace

void sweepFolderExcept(const std::filesystem::path& folder, std::string_view keep) {
    const int opened = ::open(folder.c_str(), kOpenSweptFolder);
    if (opened < 0) return;
    for (const std::string& name : namesInOpenFolder(opened))
        if (name != keep) removeSweptEntry(opened, name, 0);
    ::close(opened);
}

std::optional<FolderIdentity> ownFolderIdentity(const std::filesystem::path& folder) {
    struct stat status {};
    if (::lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::geteuid())
        return std::nullopt;
    return FolderIdentity{std::uint64_t(status.st_dev), std::uint64_t(status.st_ino)};
}

bool removeFolderTree(const std::filesystem::path& folder, FolderIdentity identity) {
    const int opened = ::open(folder.c_str(), kOpenSweptFolder);
    if (opened < 0) return errno == ENOENT;
    struct stat status {};
    const bool same = ::fstat(opened, &status) == 0 && status.st_uid == ::geteuid() &&
                      FolderIdentity{std::uint64_t(status.st_dev), std::uint64_t(status.st_ino)} == identity;
    if (same) removeSweptContents(opened, 0);
    ::close(opened);
    if (!same) return false;
    // rmdir takes only an empty folder and never a link's target.
    return ::rmdir(folder.c_str()) == 0;
}

}  // namespace nimbril
