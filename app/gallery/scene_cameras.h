#pragma once

#include <functional>
#include <memory>

#include "app/platform/camera/camera_feed.h"
#include "app/platform/camera/no_cameras.h"

namespace nimbril {

// The cameras of a still picture: the access the scene sets, and otherwise a computer without a
// camera on the scene's scheduler, whose answers never come since nothing there is ever due. A
// picture never starts a feed or asks for access; the mirror only reads the access.
class SceneCameras final : public Cameras {
public:
    explicit SceneCameras(Scheduler& scheduler) : m_none(scheduler) {}

    CameraAccess accessNow = CameraAccess::notDetermined;

    CameraAccess access() const override { return accessNow; }
    void requestAccess(std::function<void(bool granted)> done) override { m_none.requestAccess(std::move(done)); }
    std::shared_ptr<CameraFeed> makeFeed() override { return m_none.makeFeed(); }

private:
    NoCameras m_none;
};

}  // namespace nimbril
