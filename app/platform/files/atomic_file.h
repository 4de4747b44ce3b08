#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/base/result.h"

namespace nimbril {

// Writes a file so that readers see either the old or the new contents, never a mix: a
// temporary file in the same folder (".<name>.nimbril-XXXXXX.partial-save"), flushed, then
// renamed over the target. A symbolic link at `path` stays a link; its target is replaced
// instead. A failure says what failed in a sentence; the old file is then untouched and no
// temporary file is left behind. The temporary file is held (run_holds.h) until the rename, so
// one that a save ended by its process's end left is told from one being written. The file is
// its owner's alone unless `mode` says otherwise: the application's files are the person's.
Result<void, std::string> writeFileAtomically(const std::filesystem::path& path, std::string_view contents,
                                              unsigned mode = 0600);

// What the temporary file of every save is named after its dot and the saved file's name: the
// mark, a unique ending, and a tail that only this writer writes, so that no file a person named
// (".notes.nimbril-backup", say) is ever taken for one.
inline constexpr std::string_view kUnfinishedSaveMark = ".nimbril-";
inline constexpr std::string_view kUnfinishedSaveTail = ".partial-save";
// Whether `name` is that of a save's temporary file: ".<name>.nimbril-XXXXXX.partial-save".
bool isUnfinishedSaveName(std::string_view name);
// Removes from `folder`, and the real folders below it down to `depth` levels, the temporary
// files of saves that no live process is making: those of saves cut short when their process
// ended (a kill, a crash, a machine that went off). How many went.
std::size_t sweepUnfinishedSaves(const std::filesystem::path& folder, int depth);

// Sets aside a file that could not be read, so that nothing later writes over what the person had:
// under the first free name of "<stem>.unreadable<extension>" beside it, then
// "<stem>.unreadable-2<extension>", "-3" and so on, never over an earlier one. Without `bytes`,
// what stands at `file` (a file, a FIFO, a folder: whatever could not be read) moves there whole;
// with them, the bytes read from it are copied there, made whole under a temporary name first,
// and `file` stays where it is. Either way no copy is added whose bytes a copy set aside before
// already holds: that one keeps them (a file moved aside is then gone from `file`), and only a
// regular file under one of those names counts, never a file of the same bytes under a name of
// the person's. What is set aside keeps to its owner: the group and others lose their
// permissions, whatever the file had. Where its bytes are kept, none when nothing stood at
// `file`, or why it could not be set aside.
Result<std::optional<std::filesystem::path>, std::string> setUnreadableAside(
    const std::filesystem::path& file, std::optional<std::string_view> bytes = std::nullopt);

// The name a file is set aside under first: "layout.json" -> "layout.unreadable.json".
std::filesystem::path unreadableName(const std::filesystem::path& file);

// Reads a whole regular file; false when it cannot be opened or read, or is no regular file.
bool readWholeFile(const std::filesystem::path& path, std::string& contents);

}  // namespace nimbril
