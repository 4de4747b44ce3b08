#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>

#include "app/base/result.h"
#include "app/platform/files/system_error.h"

namespace nimbril {

// How a read in chunks ended without an error: at the file's end, or because the reader asked
// to stop.
enum class ChunkedReadEnd { finished, stopped };

// Reads a file from its start to its end in chunks of up to `chunkSize` bytes (at least one),
// handing each to `take`, which returns false to stop there. Memory stays at one chunk however
// large the file. Fails with the system's error when the file cannot be opened or read.
Result<ChunkedReadEnd, SystemError> readFileInChunks(const std::filesystem::path& file, std::size_t chunkSize,
                                                     const std::function<bool(std::span<const std::uint8_t>)>& take);

}  // namespace nimbril
