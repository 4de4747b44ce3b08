#include "app/platform/archives/lazy_zip_unpacker.h"

#include "app/platform/modules/module_host.h"

namespace nimbril {
namespace {

using MakeZipUnpacker = ZipUnpacker* (*)(const ModuleHost*);

}  // namespace

LazyZipUnpacker::LazyZipUnpacker(std::filesystem::path modules)
    : m_unpacker(std::move(modules), "nimbril-archives", "nimbril_make_zip_unpacker", [](void* factory) {
          return std::unique_ptr<ZipUnpacker>(reinterpret_cast<MakeZipUnpacker>(factory)(&programModuleHost()));
      }) {}

Result<void, UnpackError> LazyZipUnpacker::unpack(std::string_view archive, const std::filesystem::path& into,
                                                  const UnpackLimits& limits) const {
    if (const ZipUnpacker* unpacker = m_unpacker.get()) return unpacker->unpack(archive, into, limits);
    return UnpackError{"the archive library isn’t available"};
}

}  // namespace nimbril
