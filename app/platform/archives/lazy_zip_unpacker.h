#pragma once

#include "app/platform/archives/zip_unpacker.h"
#include "app/platform/modules/module_port.h"

namespace nimbril {

// The zip unpacker of the running program: libarchive in its module, loaded on the first archive,
// so a run that installs no extension package maps none of libarchive's libraries. Without the
// module every archive fails to unpack with the reason. Safe to use from any thread.
class LazyZipUnpacker final : public ZipUnpacker {
public:
    explicit LazyZipUnpacker(std::filesystem::path modules);

    Result<void, UnpackError> unpack(std::string_view archive, const std::filesystem::path& into,
                                     const UnpackLimits& limits) const override;

private:
    ModulePort<ZipUnpacker> m_unpacker;
};

}  // namespace nimbril
