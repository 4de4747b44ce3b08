#pragma once

#include "app/platform/archives/zip_unpacker.h"

namespace nimbril {

// The zip unpacker over libarchive, in process: the archive read from memory, its entries counted
// while the disk writer puts them down.
class LibarchiveZipUnpacker final : public ZipUnpacker {
public:
    Result<void, UnpackError> unpack(std::string_view archive, const std::filesystem::path& into,
                                     const UnpackLimits& limits) const override;
};

}  // namespace nimbril
