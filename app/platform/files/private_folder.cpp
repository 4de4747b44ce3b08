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

Result<void, std::error_code> ensureOwnerOnlyFolder(const std::filesystem::path& folder) {
    std::filesystem::path made;
    for (const std::filesystem::path& part : folder) {
        made /= part;
        if (::mkdir(made.c_str(), kPrivate) != 0 && errno != EEXIST) return lastError();
    }
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0) return lastError();
    if (!S_ISDIR(status.st_mode)) return std::make_error_code(std::errc::not_a_directory);
    // A folder shared by design (sticky, as /tmp is) is no one's own, whoever owns it.
    const bool shared = (status.st_mode & S_ISVTX) != 0;
    if (status.st_uid == ::geteuid() && !shared && (status.st_mode & (S_IRWXG | S_IRWXO)) != 0 &&
        ::chmod(folder.c_str(), status.st_mode & ~(S_IRWXG | S_IRWXO) & 07777) != 0)
        return lastError();
    return {};
}

void keepToOwner(const std::filesystem::path& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || S_ISLNK(status.st_mode) || status.st_uid != ::geteuid()) return;
    if ((status.st_mode & (S_IRWXG | S_IRWXO)) == 0) return;
    // A failure leaves the mode as it was; there is nobody to tell but the next start.
    (void)::chmod(path.c_str(), status.st_mode & ~(S_IRWXG | S_IRWXO) & 07777);
}

bool isOwnFolder(const std::filesystem::path& folder) {
    struct stat status {};
    return ::lstat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == ::geteuid();
}

}  // namespace nimbril
