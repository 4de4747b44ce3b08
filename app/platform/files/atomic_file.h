#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "app/base/result.h"

namespace nimbril {

// Writes a file so that readers see either the old or the new contents, never a mix: a
// temporary file in the same folder (".<name>.nimbril-" and a unique ending), flushed, then
// renamed over the target. A symbolic link at `path` stays a link; its target is replaced
// instead. A failure says what failed in a sentence; the old file is then untouched and no
// temporary file is left behind. The temporary file is held (run_holds.h) until the rename, so
// one that a save ended by its process's end left is told from one being written. The file is
// its owner's alone unless `mode` says otherwise: the application's files are the person's.
Result<void, std::string> writeFileAtomically(const std::filesystem::path& path, std::string_view contents,
                                              unsigned mode = 0600);

// What the temporary file of every save is named after its dot and the saved file's name.
inline constexpr std::string_view kUnfinishedSaveMark = ".nimbril-";
// Whether `name` is that of a save's temporary file: ".<name>.nimbril-XXXXXX".
bool isUnfinishedSaveName(std::string_view name);
// Removes from `folder`, and the real folders below it down to `depth` levels, the temporary
// files of saves that no live process is making: those of saves cut short when their process
// ended (a kill, a crash, a machine that went off). How many went.
std::size_t sweepUnfinishedSaves(const std::filesystem::path& folder, int depth);

// Moves a file that could not be read to "<path>.unreadable", so that a later save does not write
// over what the person had; when that name is taken, to "<path>.unreadable-2", "-3" and so on,
// never over an earlier one. A file that is already gone counts as moved; a failure says why.
// What was moved keeps to its owner, as `setAsideWhole` says.
Result<void, std::string> keepUnreadableAside(const std::filesystem::path& path);

// Moves what stands at `file` (a file, a FIFO, a folder: whatever could not be read) to `aside`
// so that nothing later writes over it; when that name is taken, to "<aside stem>-2<extension>",
// "-3" and so on, never over an earlier one. What was moved keeps to its owner: the group and
// others lose their permissions, whatever the file had. Where it went, or why it could not move.
Result<std::filesystem::path, std::string> setAsideWhole(const std::filesystem::path& file,
                                                         const std::filesystem::path& aside);

// "<stem>.unreadable<extension>" beside `file`: "layout.json" -> "layout.unreadable.json".
std::filesystem::path unreadableName(const std::filesystem::path& file);

// Reads a whole regular file; false when it cannot be opened or read, or is no regular file.
bool readWholeFile(const std::filesystem::path& path, std::string& contents);

}  // namespace nimbril
