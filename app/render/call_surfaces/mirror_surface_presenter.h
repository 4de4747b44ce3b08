#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

#include "app/platform/subscription.h"
#include "app/tools/calls/mirror_surface_model.h"

namespace nimbril {

// What MirrorSurface binds: its surface model and the camera state under it. The view calls
// `appear` when it comes on screen and `disappear` when it is hidden or goes; both may come more
// than once, and only the first of a kind acts. The picture's capture session is that of a feed
// with a CameraPicture (the Qt backend's); another backend's feed shows black. Main thread only.
class MirrorSurfacePresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The tool page's surface host makes the mirror's presenter.")
    Q_PROPERTY(bool showsPicture READ showsPicture NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    // Empty when the message has no button.
    Q_PROPERTY(QString buttonTitle READ buttonTitle NOTIFY changed)
    // The running or starting capture's QMediaCaptureSession, or null.
    Q_PROPERTY(QObject* captureSession READ captureSession NOTIFY changed)

public:
    MirrorSurfacePresenter(MirrorCamera& camera, Cameras& cameras, std::function<void(bool aside)> stepAside,
                           bool isStaticRender = false, QObject* parent = nullptr);
    ~MirrorSurfacePresenter() override;

    MirrorSurfaceModel& model() { return m_model; }

    bool showsPicture() const { return m_model.showsPicture(); }
    QString message() const;
    QString buttonTitle() const;
    QObject* captureSession() const;

    Q_INVOKABLE void appear();
    Q_INVOKABLE void disappear();
    Q_INVOKABLE void pressButton();

signals:
    void changed();

private:
    MirrorCamera& m_camera;
    MirrorSurfaceModel m_model;
    Subscription m_cameraChanges;
};

}  // namespace nimbril
