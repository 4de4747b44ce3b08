#pragma once

#include <memory>

#include "app/platform/camera/camera_feed.h"
#include "app/platform/change_notifier.h"

namespace nimbril {

// The application's one camera state, behind the mirror: the capture that runs or is starting,
// and whether the last start failed. Idle (no feed), starting or running (a feed), failed (no
// feed, `failed`). Owned by the composition root; the camera is released when the mirror goes
// from the screen, when the panel hides and when this object ends. Main thread only; observers
// hear of every change.
class MirrorCamera : public ChangeNotifier {
public:
    explicit MirrorCamera(Cameras& cameras);
    ~MirrorCamera();
    MirrorCamera(const MirrorCamera&) = delete;
    MirrorCamera& operator=(const MirrorCamera&) = delete;

    const std::shared_ptr<CameraFeed>& feed() const { return m_feed; }
    bool failed() const { return m_failed; }

    // Clears `failed` and starts a new feed unless one runs or starts already. A start that
    // answers not running stops its feed and marks the failure, unless that feed was released
    // or replaced meanwhile.
    void start();
    // Stops the feed and forgets it; `failed` stays as it is.
    void release();

private:
    void startFinished(const std::shared_ptr<CameraFeed>& feed, bool running);

    Cameras& m_cameras;
    std::shared_ptr<CameraFeed> m_feed;
    bool m_failed = false;
    // Answers that arrive after this object ended find it gone.
    std::shared_ptr<MirrorCamera*> m_self = std::make_shared<MirrorCamera*>(this);
};

}  // namespace nimbril
