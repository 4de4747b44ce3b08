// Stands in for Qt Multimedia's module in the lazy cameras' tests: cameras whose feeds start at
// once and show their picture through a capture session of their own, named for the test.
#include <QObject>

#include <memory>

#include "app/platform/camera/camera_feed.h"
#include "app/platform/camera/camera_picture.h"
#include "app/platform/modules/module_entry.h"

namespace {

class PictureFeed final : public nimbril::CameraFeed, public nimbril::CameraPicture {
public:
    PictureFeed() { m_session.setObjectName(QStringLiteral("test capture session")); }
    void start(Started done) override { done(true); }
    void stop() override {}
    QObject* captureSession() override { return &m_session; }

private:
    QObject m_session;
};

class PictureCameras final : public nimbril::Cameras {
public:
    nimbril::CameraAccess access() const override { return nimbril::CameraAccess::authorized; }
    void requestAccess(std::function<void(bool granted)> done) override { done(true); }
    std::shared_ptr<nimbril::CameraFeed> makeFeed() override { return std::make_shared<PictureFeed>(); }
};

}  // namespace

NIMBRIL_MODULE_EXPORT nimbril::Cameras* nimbril_make_cameras(const nimbril::ModuleHost* host) {
    nimbril::adoptModuleHost(*host);
    return new PictureCameras();
}
