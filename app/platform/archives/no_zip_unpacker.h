#pragma once

#include "app/platform/archives/zip_unpacker.h"

namespace nimbril {

// A run without an archive library: no archive unpacks.
class NoZipUnpacker final : public ZipUnpacker {
public:
    Result<void, UnpackError> unpack(std::string_view, const std::filesystem::path&,
                                     const UnpackLimits&) const override {
        return UnpackError{"there is no archive unpacker"};
    }
};

}  // namespace nimbril
