#pragma once

#include <functional>
#include <optional>

#include "app/tools/calls/mirror_camera.h"
#include "app/tools/calls/mirror_message.h"

namespace nimbril {

// What the mirror's surface binds: the camera access it last read, whether the live picture or a
// message shows, and what appearing, disappearing and its button do. One per surface on screen;
// the camera state it drives outlives it. Main thread only.
class MirrorSurfaceModel {
public:
    // `stepAside` moves the notch out of the way of a permission prompt and back; `isStaticRender`
    // is set for still pictures, which never start the camera.
    MirrorSurfaceModel(MirrorCamera& camera, Cameras& cameras, std::function<void(bool aside)> stepAside,
                       bool isStaticRender = false);
    ~MirrorSurfaceModel();
    MirrorSurfaceModel(const MirrorSurfaceModel&) = delete;
    MirrorSurfaceModel& operator=(const MirrorSurfaceModel&) = delete;

    CameraAccess access() const { return m_access; }
    bool isStaticRender() const { return m_isStaticRender; }
    // The live picture of the camera's feed shows when there is no message.
    std::optional<MirrorMessage> message() const;
    bool showsPicture() const { return !message().has_value(); }
    // Between an appearance and the next disappearance.
    bool isOnScreen() const { return m_onScreen; }

    // Reads the access again and starts the camera when it is granted in a live notch. Also what
    // "Try Again" does.
    void appear();
    // The camera stops and its feed is forgotten. Further calls do nothing until it appears again.
    void disappear();
    // The message's button: "Try Again" starts again, "Allow Camera" asks for access.
    void pressButton();
    // Steps the notch aside, asks, and brings the notch back once answered, whatever the answer;
    // the next appearance reads the new access.
    void requestAccess();

private:
    MirrorCamera& m_camera;
    Cameras& m_cameras;
    std::function<void(bool)> m_stepAside;
    bool m_isStaticRender;
    CameraAccess m_access;
    bool m_onScreen = false;
};

}  // namespace nimbril
