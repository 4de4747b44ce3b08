#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/base/result.h"

namespace nimbril {

// The one folder where still renders keep the sample files their scenes need:
// `<tmp>/nimbril-gallery-<uid>/`, private to the user. Other users share the temporary folder,
// so the folder is trusted only when it is a real folder (never a symbolic link), owned by this
// user and closed to everyone else; anything else is refused, never followed.
namespace GalleryTempFolder {

// $TMPDIR as this process sees it; none when unset.
std::optional<std::string> environmentRoot();

// `temporaryRoot` is $TMPDIR when set and not empty, else "/tmp". Makes the folder with mode
// 0700 when it is missing; a failure says what was wrong in a sentence.
Result<std::filesystem::path, std::string> ensure(const std::optional<std::string>& temporaryRoot);

// Removes the folder with everything in it, as a run that made its samples does when it ends; a
// folder that is not this user's own real folder, or that holds `kept` (the run's own
// pictures), is left alone.
void remove(const std::optional<std::string>& temporaryRoot, const std::filesystem::path& kept);

// Writes one file of the folder (a plain name, no "/") by a temporary file and a rename; a
// symbolic link under the name is replaced, never written through.
Result<std::filesystem::path, std::string> write(const std::optional<std::string>& temporaryRoot, std::string_view name,
                                                 std::string_view contents);

}  // namespace GalleryTempFolder
}  // namespace nimbril
