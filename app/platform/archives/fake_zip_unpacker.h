#pragma once

#include <optional>

#include "app/platform/archives/zip_unpacker.h"

namespace nimbril {

// A zip unpacker for tests: it writes the archive's bytes as they are into one file, `contents`,
// in the folder, counted against the limits as the real unpacker counts what it writes. A
// failure the test sets answers every archive instead.
class FakeZipUnpacker final : public ZipUnpacker {
public:
    static constexpr const char* kContents = "contents";

    Result<void, UnpackError> unpack(std::string_view archive, const std::filesystem::path& into,
                                     const UnpackLimits& limits) const override;

    std::optional<UnpackError> failure;
};

}  // namespace nimbril
