#include "app/runtime/extension_package_files.h"

#include <optional>
#include <random>
#include <system_error>

#include "app/platform/files/private_folder.h"

namespace nimbril::ExtensionPackageFiles {
namespace fs = std::filesystem;
namespace {

FileError failure(const std::string& what, const fs::path& path, const std::error_code& error) {
    return FileError{"Couldn’t " + what + " “" + path.filename().string() + "”: " + error.message() + "."};
}

// A hidden name beside `path` that no package uses; the registry skips hidden entries.
fs::path hiddenSibling(const fs::path& path, const std::string& purpose) {
    std::random_device random;
    std::error_code ignored;
    for (;;) {
        const fs::path candidate =
            path.parent_path() / ("." + path.filename().string() + "." + purpose + "-" + std::to_string(random()));
        if (!fs::exists(fs::symlink_status(candidate, ignored))) return candidate;
    }
}

void removeQuietly(const fs::path& path) {
    std::error_code ignored;
    if (fs::is_symlink(fs::symlink_status(path, ignored)))
        fs::remove(path, ignored);
    else
        fs::remove_all(path, ignored);
}

fs::path withoutTrailingSeparator(const fs::path& path) {
    fs::path normal = path.lexically_normal();
    if (!normal.has_filename() && normal.has_relative_path()) normal = normal.parent_path();
    return normal;
}

}  // namespace

bool samePlace(const fs::path& a, const fs::path& b) {
    return withoutTrailingSeparator(fs::absolute(a)) == withoutTrailingSeparator(fs::absolute(b));
}

Result<void, FileError> installCopy(const fs::path& source, const fs::path& destination) {
    const fs::path target = withoutTrailingSeparator(destination);
    std::error_code error;
    fs::create_directories(target.parent_path(), error);
    if (error) return failure("create the folder for", target, error);

    const fs::path staging = hiddenSibling(target, "installing");
    fs::copy(source, staging, fs::copy_options::recursive | fs::copy_options::copy_symlinks, error);
    if (error) {
        removeQuietly(staging);
        return failure("copy", source, error);
    }
    // An extension's files (its package.json with its settings among them) are the person's
    // alone, whatever modes the archive or the folder it came from gave them.
    keepToOwner(staging);
    for (fs::recursive_directory_iterator entry(staging, error), end; !error && entry != end; entry.increment(error))
        keepToOwner(entry->path());

    std::optional<fs::path> previous;
    if (fs::exists(fs::symlink_status(target, error))) {
        previous = hiddenSibling(target, "replaced");
        fs::rename(target, *previous, error);
        if (error) {
            removeQuietly(staging);
            return failure("replace", target, error);
        }
    }
    fs::rename(staging, target, error);
    if (error) {
        std::error_code ignored;
        if (previous) fs::rename(*previous, target, ignored);
        removeQuietly(staging);
        return failure("install", target, error);
    }
    if (previous) removeQuietly(*previous);
    return {};
}

Result<void, FileError> removePackage(const fs::path& directory) {
    const fs::path entry = withoutTrailingSeparator(directory);
    std::error_code error;
    const fs::file_status status = fs::symlink_status(entry, error);
    if (fs::is_symlink(status))
        fs::remove(entry, error);
    else
        fs::remove_all(entry, error);
    if (error) return failure("remove", entry, error);
    return {};
}

}  // namespace nimbril::ExtensionPackageFiles
