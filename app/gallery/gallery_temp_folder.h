#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/base/result.h"

namespace nimbril {

// Where still renders keep the files their scenes are drawn over. `<tmp>/nimbril-gallery-<uid>/`
// is the user's own and outlives a run: it keeps what every run may reuse (the sample originals).
// Inside it each run (each process) has a folder of its own, made with a unique name, for
// everything else it writes (fixtures' pictures, scene workspaces), and removes only that one
// when it ends, so renders of one user started side by side never remove what another draws
// from. Other users share the temporary folder, so a folder is trusted only when it is a real
// folder (never a symbolic link), owned by this user and closed to everyone else; anything else
// is refused, never followed.
namespace GalleryTempFolder {

// $TMPDIR as this process sees it; none when unset.
std::optional<std::string> environmentRoot();

// `temporaryRoot` is $TMPDIR when set and not empty, else "/tmp". The user's folder, made with
// mode 0700 when it is missing; a failure says what was wrong in a sentence.
Result<std::filesystem::path, std::string> shared(const std::optional<std::string>& temporaryRoot);

// This run's own folder inside the user's: made on first use ("run-" and a unique ending, 0700)
// and the same one for the rest of the process, until `remove` takes it. It is held for as long
// as the run lives (run_holds.h), so a later run's `sweep` leaves it alone.
Result<std::filesystem::path, std::string> ensure(const std::optional<std::string>& temporaryRoot);

// Removes this run's folder with everything in it, as a run does when it ends; the user's
// folder and what other runs made in it stay. A folder that is not this user's own real folder,
// or that holds `kept` (the run's own pictures), is left alone.
void remove(const std::optional<std::string>& temporaryRoot, const std::filesystem::path& kept);

// Removes, as a render starts, the folders of runs that ended without removing theirs (killed,
// or ended by a signal before they could): every run folder in the user's folder that no live
// run holds, and what older makers of the originals left beside them. Those of runs still
// going stay.
void sweep(const std::optional<std::string>& temporaryRoot);

// Takes this run's folders away as a signal ends the run, from any thread: from then on none is
// made again, and the lock taken here is kept until the process ends.
void endRun();

// Writes one file of this run's folder (a plain name, no "/") by a temporary file and a rename;
// a symbolic link under the name is replaced, never written through.
Result<std::filesystem::path, std::string> write(const std::optional<std::string>& temporaryRoot, std::string_view name,
                                                 std::string_view contents);

}  // namespace GalleryTempFolder
}  // namespace nimbril
