#include "app/gallery/gallery_temp_folder.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>

#include "app/platform/files/atomic_file.h"
#include "app/platform/files/private_folder.h"

namespace nimbril::GalleryTempFolder {
namespace {

std::string failed(const std::filesystem::path& folder, const std::string& why) {
    return "The gallery's temporary folder " + folder.string() + " cannot be used: " + why + ".";
}

std::filesystem::path folderIn(const std::optional<std::string>& temporaryRoot) {
    const std::string root = temporaryRoot && !temporaryRoot->empty() ? *temporaryRoot : "/tmp";
    return std::filesystem::path(root) / ("nimbril-gallery-" + std::to_string(::geteuid()));
}

// The run's folder under each user folder this process used, by that folder's path.
struct RunFolders {
    std::mutex lock;
    std::map<std::filesystem::path, std::filesystem::path> made;
};

RunFolders& runFolders() {
    static RunFolders folders;
    return folders;
}

// Whether `inside` is `folder` or lies below it, both as the file system resolves them.
bool holds(const std::filesystem::path& folder, const std::filesystem::path& inside) {
    std::error_code insideError, folderError;
    const std::filesystem::path resolvedInside = std::filesystem::weakly_canonical(inside, insideError);
    const std::filesystem::path resolvedFolder = std::filesystem::weakly_canonical(folder, folderError);
    // What cannot be resolved may be inside.
    if (insideError || folderError) return true;
    const auto [end, rest] =
        std::mismatch(resolvedFolder.begin(), resolvedFolder.end(), resolvedInside.begin(), resolvedInside.end());
    return end == resolvedFolder.end();
}

}  // namespace

std::optional<std::string> environmentRoot() {
    const char* root = std::getenv("TMPDIR");
    return root ? std::optional<std::string>(root) : std::nullopt;
}

Result<std::filesystem::path, std::string> shared(const std::optional<std::string>& temporaryRoot) {
    const std::filesystem::path folder = folderIn(temporaryRoot);
    if (auto usable = ensureOwnPrivateFolder(folder); !usable.ok()) return failed(folder, usable.error());
    return folder;
}

Result<std::filesystem::path, std::string> ensure(const std::optional<std::string>& temporaryRoot) {
    auto user = shared(temporaryRoot);
    if (!user.ok()) return user.error();
    RunFolders& folders = runFolders();
    const std::lock_guard guard(folders.lock);
    const auto found = folders.made.find(user.value());
    // Still there as this run made it: a folder someone removed or replaced is made anew.
    if (found != folders.made.end() && isOwnFolder(found->second) && ensureOwnPrivateFolder(found->second).ok())
        return found->second;
    auto made = makeUniquePrivateFolder(user.value(), "run-");
    if (!made.ok()) return failed(user.value(), made.error().message());
    folders.made[user.value()] = made.value();
    return made.value();
}

void remove(const std::optional<std::string>& temporaryRoot, const std::filesystem::path& kept) {
    const std::filesystem::path user = folderIn(temporaryRoot);
    std::filesystem::path run;
    {
        RunFolders& folders = runFolders();
        const std::lock_guard guard(folders.lock);
        const auto found = folders.made.find(user);
        if (found == folders.made.end()) return;
        run = found->second;
        folders.made.erase(found);
    }
    // Never through a link, never another user's folder, never the run's own pictures.
    if (!isOwnFolder(user) || !isOwnFolder(run) || holds(run, kept)) return;
    std::error_code error;
    std::filesystem::remove_all(run, error);
}

Result<std::filesystem::path, std::string> write(const std::optional<std::string>& temporaryRoot, std::string_view name,
                                                 std::string_view contents) {
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos)
        return std::string("A gallery file's name must be a plain file name.");
    auto folder = ensure(temporaryRoot);
    if (!folder.ok()) return folder.error();
    const std::filesystem::path path = folder.value() / std::string(name);
    // A link under the name goes, so the new file takes its place instead of its target's.
    std::error_code error;
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) std::filesystem::remove(path, error);
    auto written = writeFileAtomically(path, contents, 0600);
    if (!written.ok()) return written.error();
    return path;
}

}  // namespace nimbril::GalleryTempFolder
