#include "app/platform/system_load/root_volume.h"

#include <sys/statvfs.h>

#include <limits>

namespace nimbril {
namespace {

std::optional<std::int64_t> bytes(std::uint64_t count, std::uint64_t size) {
    constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (size != 0 && count > kMax / size) return std::nullopt;
    return static_cast<std::int64_t>(count * size);
}

}  // namespace

std::optional<DiskVolume> volumeFromBlocks(std::uint64_t availableBlocks, std::uint64_t blocks,
                                           std::uint64_t fragmentSize, std::string name) {
    const auto available = bytes(availableBlocks, fragmentSize);
    const auto total = bytes(blocks, fragmentSize);
    if (!available || !total) return std::nullopt;
    return DiskVolume{*available, *total, std::move(name)};
}

std::optional<DiskVolume> readVolume(const std::string& path, std::string name) {
    struct statvfs info {};
    if (::statvfs(path.c_str(), &info) != 0) return std::nullopt;
    return volumeFromBlocks(info.f_bavail, info.f_blocks, info.f_frsize, std::move(name));
}

}  // namespace nimbril
