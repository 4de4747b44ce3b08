#include "app/platform/files/private_folder.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace nimbril {
namespace {

constexpr mode_t kPrivate = 0700;

std::error_code lastError() { return std::error_code(errno, std::generic_category()); }

}  // namespace

Result<void, std::error_code> makePrivateFolder(const std::filesystem::path& folder) {
    if (::mkdir(folder.c_str(), kPrivate) != 0) return lastError();
    return {};
}

Result<std::filesystem::path, std::error_code> makeUniquePrivateFolder(const std::filesystem::path& parent,
                                                                       std::string_view prefix) {
    std::string pattern = (parent / (std::string(prefix) + "XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) return lastError();
    return std::filesystem::path(pattern);
}

Result<void, std::string> ensureOwnPrivateFolder(const std::filesystem::path& folder) {
    if (::mkdir(folder.c_str(), kPrivate) != 0 && errno != EEXIST) return std::string(std::strerror(errno));
    // lstat: a link planted under this name is seen as a link, not as what it points to.
    struct stat status {};
    if (::lstat(folder.c_str(), &status) != 0) return std::string(std::strerror(errno));
    if (S_ISLNK(status.st_mode)) return std::string("it is a symbolic link");
    if (!S_ISDIR(status.st_mode)) return std::string("it is not a folder");
    if (status.st_uid != ::geteuid()) return std::string("another user owns it");
    if ((status.st_mode & 0777) != kPrivate) return std::string("others may use it");
    return {};
}

bool isOwnFolder(const std::filesystem::path& folder) {
    struct stat status {};
    return ::lstat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == ::geteuid();
}

}  // namespace nimbril
