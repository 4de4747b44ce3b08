#include "app/platform/camera/lazy_cameras.h"

#include "app/platform/modules/module_host.h"

namespace nimbril {
namespace {

using MakeCameras = Cameras* (*)(const ModuleHost*);

}  // namespace

LazyCameras::LazyCameras(std::filesystem::path modules, Scheduler& scheduler)
    : m_cameras(std::move(modules), "nimbril-cameras", "nimbril_make_cameras",
                [](void* factory) {
                    return std::unique_ptr<Cameras>(reinterpret_cast<MakeCameras>(factory)(&programModuleHost()));
                }),
      m_none(scheduler) {}

Cameras& LazyCameras::cameras() {
    Cameras* loaded = m_cameras.get();
    return loaded ? *loaded : m_none;
}

void LazyCameras::requestAccess(std::function<void(bool granted)> done) { cameras().requestAccess(std::move(done)); }

std::shared_ptr<CameraFeed> LazyCameras::makeFeed() { return cameras().makeFeed(); }

}  // namespace nimbril
