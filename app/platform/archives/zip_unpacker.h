#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/base/result.h"

namespace nimbril {

// How much an archive may write, counted while writing: a zip's local headers and streams can
// say something else than the directory that was checked beforehand.
struct UnpackLimits {
    std::size_t maxEntries = 0;
    std::uint64_t maxBytes = 0;
};

// Why an archive did not unpack, as a short phrase for logs.
struct UnpackError {
    std::string reason;
    const std::string& description() const { return reason; }
};

// Unpacks zip archives from outside the application into a private folder. Safe to use from any
// thread, so an archive is unpacked away from the main thread.
class ZipUnpacker {
public:
    ZipUnpacker() = default;
    virtual ~ZipUnpacker() = default;
    ZipUnpacker(const ZipUnpacker&) = delete;
    ZipUnpacker& operator=(const ZipUnpacker&) = delete;

    // Unpacks the zip archive held in `archive` into the existing folder `into`. Only regular files
    // and folders are written, with plain permissions (no setuid, setgid or sticky bits); a link,
    // a device, a path that leaves the folder or a write through a link refuses the archive, and
    // so does anything found in the folder afterwards that is neither a file nor a folder. On
    // failure part of the archive may already lie in `into`: the caller removes it.
    virtual Result<void, UnpackError> unpack(std::string_view archive, const std::filesystem::path& into,
                                             const UnpackLimits& limits) const = 0;
};

}  // namespace nimbril
