#include "app/gallery/gallery_temp_folder.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>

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

}  // namespace

std::optional<std::string> environmentRoot() {
    const char* root = std::getenv("TMPDIR");
    return root ? std::optional<std::string>(root) : std::nullopt;
}

Result<std::filesystem::path, std::string> ensure(const std::optional<std::string>& temporaryRoot) {
    const std::filesystem::path folder = folderIn(temporaryRoot);
    if (auto usable = ensureOwnPrivateFolder(folder); !usable.ok()) return failed(folder, usable.error());
    return folder;
}

void remove(const std::optional<std::string>& temporaryRoot, const std::filesystem::path& kept) {
    const std::filesystem::path folder = folderIn(temporaryRoot);
    // Never through a link, never another user's folder.
    if (!isOwnFolder(folder)) return;
    std::error_code keptError, ownError;
    const std::filesystem::path inside = std::filesystem::weakly_canonical(kept, keptError);
    const std::filesystem::path own = std::filesystem::weakly_canonical(folder, ownError);
    if (keptError || ownError) return;
    const auto [end, rest] = std::mismatch(own.begin(), own.end(), inside.begin(), inside.end());
    if (end == own.end()) return;
    std::error_code error;
    std::filesystem::remove_all(folder, error);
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
