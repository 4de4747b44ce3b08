#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include "app/base/result.h"
#include "app/platform/files/system_error.h"

// Outputs written beside a person's files: a name is claimed by creating it empty and exclusively
// (any item there, a symbolic link included, fails the claim and nothing is followed); the
// contents go to a temporary file in the same folder that is then renamed over the claim, so the
// name never holds half of a file and nothing at another path is ever written.
namespace nimbril::ClaimedOutput {

// Creates `path` empty, only when no item of any kind is there.
Result<void, SystemError> claim(const std::filesystem::path& path);

// Replaces the claimed, still empty file at `path` with `contents`. On failure the claim stays
// (the caller discards it) and no temporary file is left.
Result<void, SystemError> fill(const std::filesystem::path& path, std::string_view contents);

// The same for writers that want a path of their own: `write` fills the temporary file it is
// given (already created, empty, with the claim's mode), then it is renamed over `path`.
using TemporaryWriter = std::function<Result<void, SystemError>(const std::filesystem::path& temporary)>;
Result<void, SystemError> fillFrom(const std::filesystem::path& path, const TemporaryWriter& write);

// The same for a writer that works a while (another program that writes the file): the claim
// with an empty temporary file beside it, with the claim's mode, that `settle` later renames over
// the claim or `abandon` removes with it.
struct Pending {
    std::filesystem::path output;
    std::filesystem::path temporary;
};
Result<Pending, SystemError> claimWithTemporary(const std::filesystem::path& path);
Result<void, SystemError> settle(const Pending& pending);
void abandon(const Pending& pending);

// Makes a new file at `path` in one step, for outputs written whole: `write` fills a temporary
// file beside it (created empty with the umask's mode), which then takes the name only when no
// item of any kind is there (EEXIST otherwise). The name never holds half a file; on any failure
// nothing is left. One file is made instead of a claim and a temporary file, which counts when a
// document is split into hundreds of pages.
Result<void, SystemError> create(const std::filesystem::path& path, const TemporaryWriter& write);

// Makes a new folder at `path`, with the umask's mode, only when no item of any kind is there.
Result<void, SystemError> claimFolder(const std::filesystem::path& path);

// Removes the item at `path` (a folder with what it holds); a link is removed, never followed.
// Errors, such as nothing being there, are ignored.
void discard(const std::filesystem::path& path);

}  // namespace nimbril::ClaimedOutput
