// The Qt Multimedia camera backend on whatever this computer has: without a camera, a start
// answers not running, once and later, and the mirror's state ends failed with nothing running.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMediaDevices>

#include "app/platform/camera/qt_cameras.h"
#include "app/tools/calls/mirror_camera.h"
#include "tests/support/qt_event_loop.h"

// Qt Multimedia's PulseAudio device list, which it opens with the first camera query, is never
// given back before the program ends; that is the library's, not a leak of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libpulse.so\n"; }

namespace nimbril {
namespace qt_cameras_test {

void ensureGuiApplication() {
    static int argc = 1;
    static char program[] = "nimbril-tests";
    static char* argv[] = {program, nullptr};
    if (!QCoreApplication::instance()) new QGuiApplication(argc, argv);
}

class QtCamerasTest : public ::testing::Test {
protected:
    void SetUp() override { ensureGuiApplication(); }
    QtCameras cameras;
    bool hasCamera() const { return !QMediaDevices::videoInputs().isEmpty(); }
};

TEST_F(QtCamerasTest, AccessReadsAuthorizedAndARequestIsGrantedLater) {
    EXPECT_EQ(cameras.access(), CameraAccess::authorized);
    std::vector<bool> answers;
    cameras.requestAccess([&answers](bool granted) { answers.push_back(granted); });
    EXPECT_TRUE(answers.empty()) << "the answer comes on a later turn";
    EXPECT_TRUE(testing::runEvents(5, [&answers] { return !answers.empty(); }));
    EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(QtCamerasTest, WithoutACameraTheMirrorEndsFailedWithNothingRunning) {
    if (hasCamera()) GTEST_SKIP() << "this computer has a camera";
    MirrorCamera camera(cameras);
    camera.start();
    EXPECT_NE(camera.feed(), nullptr) << "starting";
    ASSERT_TRUE(testing::runEvents(10, [&camera] { return camera.failed(); }));
    EXPECT_EQ(camera.feed(), nullptr);
    camera.release();
    EXPECT_TRUE(camera.failed());
}

TEST_F(QtCamerasTest, AFeedAnswersItsStartOnceEvenWhenStoppedAtOnce) {
    std::vector<bool> answers;
    auto feed = std::dynamic_pointer_cast<QtCameraFeed>(cameras.makeFeed());
    ASSERT_NE(feed, nullptr);
    feed->start([&answers](bool running) { answers.push_back(running); });
    feed->stop();
    EXPECT_TRUE(answers.empty()) << "never answered inside the call";
    testing::runEvents(1);
    EXPECT_EQ(answers, std::vector<bool>{false}) << "stopped before it ran";
    EXPECT_FALSE(feed->isRunning());
    EXPECT_NE(feed->captureSession(), nullptr);
}

}  // namespace qt_cameras_test
}  // namespace nimbril
