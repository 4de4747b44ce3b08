#pragma once

#include <QCamera>
#include <QMediaCaptureSession>
#include <QObject>
#include <QTimer>

#include <memory>

#include "app/platform/camera/camera_feed.h"
#include "app/platform/camera/camera_picture.h"

namespace nimbril {

// A capture through Qt Multimedia: a QCamera on the front-facing input (else the default one) in
// a capture session of its own, whose video output the views' VideoOutput takes. Qt drives the
// camera from the main thread without blocking it, so start and stop keep their order there.
class QtCameraFeed final : public CameraFeed, public CameraPicture {
public:
    // How long a start may take before it counts as failed.
    static constexpr int kStartLimitMs = 8000;

    QtCameraFeed();
    ~QtCameraFeed() override;

    void start(Started done) override;
    void stop() override;

    QObject* captureSession() override { return &m_session; }
    bool isRunning() const;

private:
    void report(bool running);

    QObject m_context;
    QMediaCaptureSession m_session;
    std::unique_ptr<QCamera> m_camera;
    QTimer m_deadline;
    Started m_pending;
    bool m_stopped = false;
};

// The computer's cameras through Qt Multimedia. A Linux desktop asks no permission, so access
// reads authorized and a request is granted.
class QtCameras final : public Cameras {
public:
    CameraAccess access() const override { return CameraAccess::authorized; }
    void requestAccess(std::function<void(bool granted)> done) override;
    std::shared_ptr<CameraFeed> makeFeed() override;

private:
    QObject m_context;
};

}  // namespace nimbril
