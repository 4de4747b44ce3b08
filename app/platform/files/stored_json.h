#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/base/file_bytes.h"
#include "app/base/result.h"

namespace nimbril {

// The most a JSON file that the application keeps for itself may hold, beside the one nesting
// limit (`kMaxJSONNesting`): the one bound of data files, so a larger one is no file of ours
// and is set aside before it is read, as one nested too deeply is, rather than taking the
// memory and the time of the start.
inline constexpr std::size_t kMaxStoredJSONBytes = kMaxDataFileBytes;

// Why the text of a kept JSON file gives no document: the reader's own sentence, or that it
// nests too deeply.
struct UnreadableJSON {
    std::string reason;
    friend bool operator==(const UnreadableJSON&, const UnreadableJSON&) = default;
};

// The document of a JSON file that the application reads and writes back: its settings, its
// layout, the sources' files and saved states. Text whose arrays and objects nest deeper than
// the one limit for JSON from outside (`kMaxJSONNesting`), or that is longer than
// `kMaxStoredJSONBytes`, is refused before it is parsed, so no later copy or write of what was
// read can recurse past the stack; numbers beyond a double's range are refused as the reader
// refuses them.
Result<nlohmann::json, UnreadableJSON> parseStoredJSON(std::string_view text);

// The text of a file the application keeps for itself; none when nothing stands at `file` (a
// link to nothing included). Anything else that cannot be read whole within
// `kMaxStoredJSONBytes` is an error that says why, as a parse does ("it is not a regular
// file", "it cannot be opened: Permission denied"): no permission, a FIFO, a folder or a device
// in the file's place (refused by its type, never opened, so a FIFO never holds up the read),
// or a file too large. The caller sets such a file aside or leaves it alone, never writes over it.
Result<std::optional<std::string>, UnreadableJSON> readStoredFile(const std::filesystem::path& file);

}  // namespace nimbril
