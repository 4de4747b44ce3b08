#include "app/platform/camera/qt_cameras.h"

#include <QCameraDevice>
#include <QMediaDevices>

namespace nimbril {
namespace {

QCameraDevice frontCamera() {
    for (const QCameraDevice& device : QMediaDevices::videoInputs())
        if (device.position() == QCameraDevice::FrontFace) return device;
    return QMediaDevices::defaultVideoInput();
}

// Runs `work` on a later turn of the main loop, unless `context` is gone by then.
void onLaterTurn(QObject* context, std::function<void()> work) {
    QMetaObject::invokeMethod(context, std::move(work), Qt::QueuedConnection);
}

}  // namespace

QtCameraFeed::QtCameraFeed() {
    m_deadline.setSingleShot(true);
    QObject::connect(&m_deadline, &QTimer::timeout, &m_context, [this] { report(isRunning()); });
}

QtCameraFeed::~QtCameraFeed() {
    m_deadline.stop();
    if (m_camera) m_camera->stop();
    m_session.setCamera(nullptr);
}

bool QtCameraFeed::isRunning() const { return m_camera && m_camera->isActive() && !m_stopped; }

void QtCameraFeed::start(Started done) {
    // One capture per feed: a later start hears how the first one stands.
    if (m_pending || m_camera || m_stopped) {
        onLaterTurn(&m_context, [done = std::move(done), running = isRunning()] { done(running); });
        return;
    }
    const QCameraDevice device = frontCamera();
    if (device.isNull()) {
        onLaterTurn(&m_context, [done = std::move(done)] { done(false); });
        return;
    }
    m_pending = std::move(done);
    m_camera = std::make_unique<QCamera>(device);
    m_session.setCamera(m_camera.get());
    QObject::connect(m_camera.get(), &QCamera::activeChanged, &m_context, [this](bool active) {
        if (active) report(true);
    });
    QObject::connect(m_camera.get(), &QCamera::errorOccurred, &m_context, [this](QCamera::Error error, const QString&) {
        if (error != QCamera::NoError) report(false);
    });
    m_deadline.start(kStartLimitMs);
    m_camera->start();
}

void QtCameraFeed::stop() {
    m_stopped = true;
    if (m_camera) m_camera->stop();
    // A start still under way ends now, not running.
    report(false);
}

void QtCameraFeed::report(bool running) {
    if (!m_pending) return;
    m_deadline.stop();
    Started done = std::move(m_pending);
    m_pending = nullptr;
    onLaterTurn(&m_context, [done = std::move(done), running] { done(running); });
}

void QtCameras::requestAccess(std::function<void(bool granted)> done) {
    onLaterTurn(&m_context, [done = std::move(done)] { done(true); });
}

std::shared_ptr<CameraFeed> QtCameras::makeFeed() { return std::make_shared<QtCameraFeed>(); }

}  // namespace nimbril
