#include "app/gallery/gallery_temp_folder.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>
#include <span>

#include "app/platform/files/atomic_file.h"
#include "app/platform/files/folder_sweep.h"
#include "app/platform/files/private_folder.h"
#include "app/platform/files/run_holds.h"

namespace nimbril::GalleryTempFolder {
namespace {

std::string failed(const std::filesystem::path& folder, const std::string& why) {
    return "The gallery's temporary folder " + folder.string() + " cannot be used: " + why + ".";
}

std::filesystem::path folderIn(const std::optional<std::string>& temporaryRoot) {
    const std::string root = temporaryRoot && !temporaryRoot->empty() ? *temporaryRoot : "/tmp";
    return std::filesystem::path(root) / ("nimbril-gallery-" + std::to_string(::geteuid()));
}

// Each run's folder, held for as long as the run lives: "run-" and a unique ending.
constexpr std::string_view kRunPrefix = "run-";
// What makers of the sample originals left in the samples' folder before they made them in
// their run's folder; no live run holds such a folder any more.
constexpr std::string_view kOldOriginalsPrefixes[] = {"originals-making-", "originals-old-"};
// How often the end of an interrupted run tries to take its folder away while its work, still
// going on another thread, writes into it.
constexpr int kEndingTries = 20;

// The run's folder under each user folder this process used, by that folder's path.
struct RunFolders {
    std::mutex lock;
    std::map<std::filesystem::path, OwnFolder> made;
    // Set once a signal ends the run: no folder is made again.
    bool ended = false;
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
    if (folders.ended) return std::string("The render is ending.");
    const auto found = folders.made.find(user.value());
    // Still there as this run made it: a folder someone removed or replaced is made anew.
    if (found != folders.made.end() && isOwnFolder(found->second.path) &&
        ensureOwnPrivateFolder(found->second.path).ok())
        return found->second.path;
    auto made = makeOwnUniqueFolder(user.value(), kRunPrefix);
    if (!made.ok()) return failed(user.value(), made.error().message());
    const std::filesystem::path path = made.value().path;
    folders.made.insert_or_assign(user.value(), std::move(made).value());
    return path;
}

void remove(const std::optional<std::string>& temporaryRoot, const std::filesystem::path& kept) {
    const std::filesystem::path user = folderIn(temporaryRoot);
    OwnFolder run;
    {
        RunFolders& folders = runFolders();
        const std::lock_guard guard(folders.lock);
        const auto found = folders.made.find(user);
        if (found == folders.made.end()) return;
        run = std::move(found->second);
        folders.made.erase(found);
    }
    // Never through a link, never another user's folder, never the run's own pictures.
    if (!isOwnFolder(user) || !isOwnFolder(run.path) || holds(run.path, kept)) return;
    std::error_code error;
    std::filesystem::remove_all(run.path, error);
}

void sweep(const std::optional<std::string>& temporaryRoot) {
    // A render that never made the user's folder has nothing to sweep, and makes none for it.
    const std::filesystem::path user = folderIn(temporaryRoot);
    if (!isOwnFolder(user)) return;
    sweepUnheldFolders(user, std::span(&kRunPrefix, 1));
    const std::filesystem::path files = user / "files";
    if (isOwnFolder(files)) sweepUnheldFolders(files, kOldOriginalsPrefixes);
}

void endRun() {
    RunFolders& folders = runFolders();
    // Held to the process's end: the run's work, still drawing, makes no folder again.
    folders.lock.lock();
    folders.ended = true;
    for (auto& [user, run] : folders.made) {
        const std::optional<FolderIdentity> identity = ownFolderIdentity(run.path);
        if (!identity || !isOwnFolder(user)) continue;
        // What the run writes while this empties its folder fails once the folder is gone.
        for (int tries = 0; tries < kEndingTries && !removeFolderTree(run.path, *identity); ++tries) {
            if (ownFolderIdentity(run.path) != identity) break;
        }
    }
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
