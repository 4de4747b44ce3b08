#include "app/system/support_paths.h"

#include "app/base/support_folder.h"
#include "app/platform/files/file_status.h"
#include "app/platform/files/owner_only_tree.h"
#include "app/platform/files/private_folder.h"
#include "app/system/app_profile.h"

namespace nimbril::SupportPaths {

std::optional<std::string> processEnvironment(const char* name) { return SupportFolder::processEnvironment(name); }

std::optional<std::string> nonEmptyVariable(const EnvironmentLookup& environment, const char* name) {
    return SupportFolder::nonEmptyVariable(environment, name);
}

std::filesystem::path homeFolder(const EnvironmentLookup& environment) {
    return SupportFolder::homeFolder(environment).value_or("/");
}

std::filesystem::path xdgFolder(const EnvironmentLookup& environment, const char* variable,
                                const std::filesystem::path& belowHome) {
    return SupportFolder::xdgFolder(environment, variable, homeFolder(environment), belowHome);
}

std::filesystem::path base(const EnvironmentLookup& environment) {
    if (auto folder = SupportFolder::overrideFolder(environment)) return *folder;
    return SupportFolder::defaultFolder(environment, homeFolder(environment));
}

std::filesystem::path root(const EnvironmentLookup& environment, const std::optional<std::string>& profile) {
    if (auto folder = SupportFolder::overrideFolder(environment)) return *folder;
    return SupportFolder::profileFolder(base(environment), profile);
}

std::filesystem::path base() { return base(processEnvironment); }

std::filesystem::path root() { return root(processEnvironment, AppProfile::name()); }

std::string FolderError::message() const {
    return (exists ? "Couldn’t write in the folder " : "Couldn’t create the folder ") + path.string() + ": " +
           code.message() + ".";
}

std::string FolderError::advice(const std::filesystem::path& root, bool named) const {
    const std::string which = path == root ? "" : path.string() + ": ";
    const std::string variable = SupportFolder::kOverrideVariable;
    return "Nimbril can't " + std::string(exists ? "write in" : "make") + " its support folder " + root.string() +
           " (" + which + code.message() + "). Make it writable, or " +
           (named ? "change " + variable + ", which names it," : "set " + variable) + " to a folder you can write.";
}

namespace {

// How deep below the support folder what the application made lies: Data/<source>/Artwork/<file>,
// Shelf/<copy>/<file>, Extensions/<id>/<file>.
constexpr int kOwnedDepth = 3;

}  // namespace

EnsuredRoot ensureDirectoriesExist(const std::filesystem::path& root) {
    const std::filesystem::path bin = root / "bin";
    for (const std::filesystem::path& folder : {root, root / "Extensions", root / "Data", bin}) {
        if (auto made = ensureOwnerOnlyFolder(folder); !made.ok()) {
            // A folder that is there but takes no change (a read-only file system keeps even its
            // mode), or one that could not be made inside the support folder, is the support
            // folder not being writable, not its not being made.
            std::error_code ignored;
            const bool inside = folder != root && !std::filesystem::exists(folder, ignored);
            return FolderError{folder, made.error(), std::filesystem::is_directory(inside ? root : folder, ignored)};
        }
        if (auto writable = checkWritableFolder(folder); !writable.ok())
            return FolderError{folder, writable.error(), true};
    }
    // What was written before the folder was private: the stores' files and folders, the sources'
    // data down to their artwork, the shelf's copies and the installed programs.
    keepTreeToOwner(root, kOwnedDepth);
    return root;
}

EnsuredRoot ensureDirectoriesExist() { return ensureDirectoriesExist(root()); }

}  // namespace nimbril::SupportPaths
