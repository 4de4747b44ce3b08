#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "app/base/result.h"

namespace nimbril {

// The most of a document the programs read whole: a settings, configuration, package or
// fixture file, an agent's own files included, which can hold long histories.
inline constexpr std::size_t kMaxDocumentFileBytes = 64 * 1024 * 1024;

// The one bound of a data file: what the application keeps for itself (its settings, the layout,
// the sources' files and saved states, a few kilobytes each), an extension's package files and
// the desktop's entries. A larger file is none of these and is refused before it is read.
inline constexpr std::size_t kMaxDataFileBytes = 8 * 1024 * 1024;

// Why a file gave no bytes.
struct FileReadError {
    enum class Kind { cannotOpen, notARegularFile, tooLarge, cannotRead };
    Kind kind = Kind::cannotOpen;
    // The system's error number for `cannotOpen` and `cannotRead`, else 0.
    int systemError = 0;
    // The most that was asked for, for `tooLarge`.
    std::size_t limit = 0;

    // What went wrong, in a few words that follow a file's name: "No such file or directory",
    // "is not a regular file", "is larger than 1048576 bytes".
    std::string reason() const;
};

// Reads a whole regular file, through links, of at most `maxBytes`. A folder, FIFO, socket or
// device is refused before it is opened, and the open never waits for a FIFO's writer; a file
// that grows past the limit while it is read is refused, never cut short.
Result<std::string, FileReadError> readFileBytes(const std::filesystem::path& file, std::size_t maxBytes);

// The last `count` bytes of a regular file, or all of it when it is shorter.
Result<std::string, FileReadError> readFileEnd(const std::filesystem::path& file, std::size_t count);

}  // namespace nimbril
