#include "app/platform/archives/fake_zip_unpacker.h"

#include <fstream>

namespace nimbril {

Result<void, UnpackError> FakeZipUnpacker::unpack(std::string_view archive, const std::filesystem::path& into,
                                                  const UnpackLimits& limits) const {
    if (failure) return *failure;
    if (archive.size() > limits.maxBytes) return UnpackError{"it unpacks to more than allowed"};
    if (limits.maxEntries < 1) return UnpackError{"it holds more entries than allowed"};
    std::ofstream file(into / kContents, std::ios::binary);
    file.write(archive.data(), static_cast<std::streamsize>(archive.size()));
    if (!file.flush()) return UnpackError{"the folder can’t be written"};
    return {};
}

}  // namespace nimbril
