#pragma once

#include "app/platform/camera/camera_feed.h"
#include "app/platform/camera/no_cameras.h"
#include "app/platform/modules/module_port.h"

namespace nimbril {

// The cameras of the running program: Qt Multimedia's in their module, loaded by the first
// request or feed, so a run that never opens the mirror maps none of Qt Multimedia's libraries
// (nor the sound server's beneath them). Without the module every feed fails to start, as on a
// computer without a camera (the reason is in the log). Main thread only.
class LazyCameras final : public Cameras {
public:
    LazyCameras(std::filesystem::path modules, Scheduler& scheduler);

    // Linux asks no one: nothing needs loading to say so.
    CameraAccess access() const override { return CameraAccess::authorized; }
    void requestAccess(std::function<void(bool granted)> done) override;
    std::shared_ptr<CameraFeed> makeFeed() override;

private:
    Cameras& cameras();

    ModulePort<Cameras> m_cameras;
    NoCameras m_none;
};

}  // namespace nimbril
