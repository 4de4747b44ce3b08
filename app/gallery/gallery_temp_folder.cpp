#include "app/gallery/gallery_temp_folder.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "app/platform/files/atomic_file.h"

namespace nimbril::GalleryTempFolder {
namespace {

constexpr mode_t kPrivate = 0700;

std::string failed(const std::filesystem::path& folder, const std::string& why) {
    return "The gallery's temporary folder " + folder.string() + " cannot be used: " + why + ".";
}

}  // namespace

Result<std::filesystem::path, std::string> ensure(const std::optional<std::string>& temporaryRoot) {
    const std::string root = temporaryRoot && !temporaryRoot->empty() ? *temporaryRoot : "/tmp";
    const std::filesystem::path folder =
        std::filesystem::path(root) / ("nimbril-gallery-" + std::to_string(::geteuid()));
    if (::mkdir(folder.c_str(), kPrivate) != 0 && errno != EEXIST) return failed(folder, std::strerror(errno));
    // lstat: a link planted under this name is seen as a link, not as what it points to.
    struct stat status {};
    if (::lstat(folder.c_str(), &status) != 0) return failed(folder, std::strerror(errno));
    if (S_ISLNK(status.st_mode)) return failed(folder, "it is a symbolic link");
    if (!S_ISDIR(status.st_mode)) return failed(folder, "it is not a folder");
    if (status.st_uid != ::geteuid()) return failed(folder, "another user owns it");
    if ((status.st_mode & 0777) != kPrivate) return failed(folder, "others may use it");
    return folder;
}

Result<std::filesystem::path, std::string> write(const std::optional<std::string>& temporaryRoot, std::string_view name,
                                                 std::string_view contents) {
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos)
        return std::string("A gallery file's name must be a plain file name.");
    auto folder = ensure(temporaryRoot);
    if (!folder.ok()) return folder.error();
    const std::filesystem::path path = folder.value() / std::string(name);
    auto written = writeFileAtomically(path, contents, 0600);
    if (!written.ok()) return written.error();
    return path;
}

}  // namespace nimbril::GalleryTempFolder
