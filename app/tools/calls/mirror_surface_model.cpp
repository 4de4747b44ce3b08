#include "app/tools/calls/mirror_surface_model.h"

namespace nimbril {

MirrorSurfaceModel::MirrorSurfaceModel(MirrorCamera& camera, Cameras& cameras,
                                       std::function<void(bool aside)> stepAside, bool isStaticRender)
    : m_camera(camera),
      m_cameras(cameras),
      m_stepAside(std::move(stepAside)),
      m_isStaticRender(isStaticRender),
      m_access(cameras.access()) {}

// A surface that goes without being told it disappeared still gives the camera back.
MirrorSurfaceModel::~MirrorSurfaceModel() { disappear(); }

std::optional<MirrorMessage> MirrorSurfaceModel::message() const {
    return mirrorMessage(m_access, m_camera.failed(), m_isStaticRender);
}

void MirrorSurfaceModel::appear() {
    m_onScreen = true;
    m_access = m_cameras.access();
    if (m_access == CameraAccess::authorized && !m_isStaticRender) m_camera.start();
}

void MirrorSurfaceModel::disappear() {
    if (!m_onScreen) return;
    m_onScreen = false;
    m_camera.release();
}

void MirrorSurfaceModel::pressButton() {
    const std::optional<MirrorMessage> shown = message();
    if (!shown) return;
    switch (shown->button) {
        case MirrorMessage::Button::tryAgain:
            appear();
            break;
        case MirrorMessage::Button::allowCamera:
            requestAccess();
            break;
        case MirrorMessage::Button::none:
            break;
    }
}

void MirrorSurfaceModel::requestAccess() {
    if (m_stepAside) m_stepAside(true);
    // The notch comes back even when this surface is gone by then.
    m_cameras.requestAccess([stepAside = m_stepAside](bool) {
        if (stepAside) stepAside(false);
    });
}

}  // namespace nimbril
