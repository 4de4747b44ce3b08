#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>

#include "app/base/result.h"
#include "app/base/support_folder.h"

namespace nimbril {

// Where the application keeps its own files. Every writer starts from `root()` and adds its
// own name; the command-line tool and the hook helper find the folder by the same rule.
namespace SupportPaths {

// Reads one environment variable; nothing when it is unset.
using EnvironmentLookup = SupportFolder::EnvironmentLookup;
std::optional<std::string> processEnvironment(const char* name);

// The variable's value when it is set and not empty.
std::optional<std::string> nonEmptyVariable(const EnvironmentLookup& environment, const char* name);

// An XDG base folder: the variable's value when it is an absolute path (the base-directory
// rules ignore relative ones), else `belowHome` inside the home folder.
std::filesystem::path xdgFolder(const EnvironmentLookup& environment, const char* variable,
                                const std::filesystem::path& belowHome);

// HOME when set and not empty, else the account's home from the password database, else "/".
std::filesystem::path homeFolder(const EnvironmentLookup& environment);

// NIMBRIL_SUPPORT_DIR when set and not empty (no "~" expansion, a relative path taken from the
// current folder, no profile folder); else
// $XDG_DATA_HOME/Nimbril (when absolute) or ~/.local/share/Nimbril.
std::filesystem::path base(const EnvironmentLookup& environment);

// `base`, plus Profiles/<profile> when a profile is given and there is no override.
std::filesystem::path root(const EnvironmentLookup& environment, const std::optional<std::string>& profile);

// The same for this process: read anew each time, never touches the disk.
std::filesystem::path base();
std::filesystem::path root();

// The folder that could not be made, or that is there but cannot be written, and why.
struct FolderError {
    std::filesystem::path path;
    std::error_code code;
    // The folder is there, but nothing can be made in it.
    bool exists = false;

    std::string message() const;
    // One line for the person who started the application: the support folder `root`, what is
    // wrong with it, and what to do (make it writable, or name another one). `named`: the
    // override variable names `root` already, so the advice is to change it rather than set it.
    std::string advice(const std::filesystem::path& root, bool named = false) const;
};

// The root once it and its folders are there and writable, or the first folder that could not
// be made or written.
using EnsuredRoot = Result<std::filesystem::path, FolderError>;

// Creates the root and its "Extensions", "Data" and "bin" folders, in that order, stopping
// at the first that cannot be made or written (folders already made stay). Existing folders
// are fine when this process may write in them. The person's files are theirs alone: the four
// folders are made 0700, and those made before, the files in the root and the programs in "bin"
// lose what they let the group and others do.
EnsuredRoot ensureDirectoriesExist(const std::filesystem::path& root);
EnsuredRoot ensureDirectoriesExist();

}  // namespace SupportPaths
}  // namespace nimbril
