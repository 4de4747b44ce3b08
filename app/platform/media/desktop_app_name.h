#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/base/file_bytes.h"
#include "app/base/result.h"

namespace nimbril {

// The folders whose "applications" sub-folders hold desktop entries, most important first:
// $XDG_DATA_HOME (or ~/.local/share), then $XDG_DATA_DIRS (or /usr/local/share:/usr/share).
std::vector<std::filesystem::path> applicationDataFolders(const std::optional<std::string>& dataHome,
                                                          const std::optional<std::string>& dataDirs,
                                                          const std::optional<std::filesystem::path>& home);

// The text of a desktop entry, read as any file from outside is: only a regular file of at most
// `kMaxDataFileBytes`, a FIFO, a device or a folder refused before it is opened, so the read
// never waits on a writer and never takes a huge file whole.
Result<std::string, FileReadError> readDesktopEntry(const std::filesystem::path& file);

// The `Name=` of an entry's [Desktop Entry] group; none when it has none or it is empty.
std::optional<std::string> entryName(std::string_view entry);

// The `Name=` of "<desktop id>.desktop" in the first folder where one stands (a missing one is
// looked for in the next folder); none when no folder has it, it names nothing, or the id could
// leave the folder (a "/" or a leading "."). An entry that stands there but cannot be read (a
// FIFO, a folder, a file too large, one this user may not read) is an error: it hides the
// entries of later folders as a readable one would.
Result<std::optional<std::string>, FileReadError> desktopEntryName(
    const std::string& desktopID, const std::vector<std::filesystem::path>& dataFolders);

// The same, with none for an entry that cannot be read.
std::optional<std::string> desktopAppName(const std::string& desktopID,
                                          const std::vector<std::filesystem::path>& dataFolders);

}  // namespace nimbril
