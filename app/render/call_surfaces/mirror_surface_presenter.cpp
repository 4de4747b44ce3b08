#include "app/render/call_surfaces/mirror_surface_presenter.h"

#include "app/platform/camera/camera_picture.h"

namespace nimbril {

MirrorSurfacePresenter::MirrorSurfacePresenter(MirrorCamera& camera, Cameras& cameras,
                                               std::function<void(bool aside)> stepAside, bool isStaticRender,
                                               QObject* parent)
    : QObject(parent), m_camera(camera), m_model(camera, cameras, std::move(stepAside), isStaticRender) {
    m_cameraChanges = m_camera.subscribe([this] { emit changed(); });
}

MirrorSurfacePresenter::~MirrorSurfacePresenter() { m_cameraChanges = {}; }

QString MirrorSurfacePresenter::message() const {
    const std::optional<MirrorMessage> shown = m_model.message();
    return shown ? QString::fromStdString(shown->text) : QString();
}

QString MirrorSurfacePresenter::buttonTitle() const {
    const std::optional<MirrorMessage> shown = m_model.message();
    return shown ? QString::fromStdString(shown->buttonTitle()) : QString();
}

QObject* MirrorSurfacePresenter::captureSession() const {
    auto* picture = dynamic_cast<CameraPicture*>(m_camera.feed().get());
    return picture ? picture->captureSession() : nullptr;
}

void MirrorSurfacePresenter::appear() {
    if (m_model.isOnScreen()) return;
    m_model.appear();
    // The access is read again on appearing; the camera tells of its own changes.
    emit changed();
}

void MirrorSurfacePresenter::disappear() { m_model.disappear(); }

void MirrorSurfacePresenter::pressButton() {
    m_model.pressButton();
    emit changed();
}

}  // namespace nimbril
