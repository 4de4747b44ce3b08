// The cameras of the running program: loaded from their module by the first feed, whose picture
// the views reach across the module's edge; without the module every feed fails to start, as on
// a computer without a camera, and the reason is logged once.

#include <gtest/gtest.h>

#include <QObject>

#include <fstream>

#include "app/platform/camera/camera_picture.h"
#include "app/platform/camera/lazy_cameras.h"
#include "app/platform/manual_scheduler.h"
#include "tests/support/log_capture.h"

namespace nimbril::testing {
namespace lazy_cameras_test {

bool mapsCamerasModule() {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.ends_with("/nimbril-cameras.so")) return true;
    return false;
}

// One test of the program (each runs in a process of its own), so the module is not yet mapped.
TEST(LazyCameras, TheFirstFeedLoadsTheModuleAndItsPictureReachesTheViews) {
    ASSERT_FALSE(mapsCamerasModule());
    ManualClock clock;
    ManualScheduler scheduler(clock);
    LazyCameras cameras(NIMBRIL_TEST_MODULES, scheduler);
    EXPECT_EQ(cameras.access(), CameraAccess::authorized);
    EXPECT_FALSE(mapsCamerasModule()) << "Linux asks no one, so nothing loads to say so";

    const std::shared_ptr<CameraFeed> feed = cameras.makeFeed();
    ASSERT_NE(feed, nullptr);
    EXPECT_TRUE(mapsCamerasModule());
    auto* picture = dynamic_cast<CameraPicture*>(feed.get());
    ASSERT_NE(picture, nullptr) << "the module's feed is known as one with a picture";
    ASSERT_NE(picture->captureSession(), nullptr);
    EXPECT_EQ(picture->captureSession()->objectName(), QStringLiteral("test capture session"));
    std::optional<bool> running;
    feed->start([&running](bool started) { running = started; });
    EXPECT_EQ(running, true) << "the module's feed started";
    std::optional<bool> granted;
    cameras.requestAccess([&granted](bool answer) { granted = answer; });
    EXPECT_EQ(granted, true) << "answered by the module";
}

TEST(LazyCameras, WithoutTheModuleEveryFeedFailsToStartAndTheReasonIsLoggedOnce) {
    LogCapture log;
    ManualClock clock;
    ManualScheduler scheduler(clock);
    LazyCameras cameras("/nonexistent/modules", scheduler);
    const std::shared_ptr<CameraFeed> feed = cameras.makeFeed();
    ASSERT_NE(feed, nullptr);
    EXPECT_EQ(dynamic_cast<CameraPicture*>(feed.get()), nullptr) << "no picture to show";
    std::optional<bool> running;
    feed->start([&running](bool started) { running = started; });
    std::optional<bool> granted;
    cameras.requestAccess([&granted](bool answer) { granted = answer; });
    EXPECT_FALSE(running) << "answered later, as the port promises";
    scheduler.runDue();
    EXPECT_EQ(running, false);
    EXPECT_EQ(granted, true) << "there is no one to ask";
    EXPECT_NE(cameras.makeFeed(), feed) << "a feed of its own each time";
    const std::vector<std::string> errors = log.messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("nimbril-cameras"), std::string::npos) << errors[0];
}

}  // namespace lazy_cameras_test
}  // namespace nimbril::testing
