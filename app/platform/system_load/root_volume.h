#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/platform/system_load/system_load.h"

namespace nimbril {

// The space of a file system from its block counts: available = free blocks for unprivileged
// users × fragment size, total = blocks × fragment size. None when a product does not fit 64
// bits.
std::optional<DiskVolume> volumeFromBlocks(std::uint64_t availableBlocks, std::uint64_t blocks,
                                           std::uint64_t fragmentSize, std::string name);

// statvfs of `path`, named `name`; none when the call fails.
std::optional<DiskVolume> readVolume(const std::string& path, std::string name);

}  // namespace nimbril
