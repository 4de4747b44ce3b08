#include "app/platform/scheduling/qt_background_work.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/support/qt_event_loop.h"

namespace nimbril::testing {
namespace qt_background_work_test {

TEST(QtBackgroundWorkTest, WorkRunsOnAWorkerAndItsFollowUpOnTheMainThread) {
    ensureCoreApplication();
    QtBackgroundWork background;
    std::thread::id worker;
    std::thread::id followedOn;
    bool done = false;
    background.run([&] {
        worker = std::this_thread::get_id();
        return BackgroundWork::FollowUp([&] {
            followedOn = std::this_thread::get_id();
            done = true;
        });
    });
    ASSERT_TRUE(runEvents(10, [&] { return done; }));
    EXPECT_NE(worker, std::this_thread::get_id());
    EXPECT_EQ(followedOn, std::this_thread::get_id());
}

TEST(QtBackgroundWorkTest, FollowUpArrivingAfterTheOwnerIsGoneIsDropped) {
    ensureCoreApplication();
    std::atomic<bool> worked = false;
    bool followed = false;
    {
        QtBackgroundWork background;
        background.run([&] {
            worked = true;
            return BackgroundWork::FollowUp([&] { followed = true; });
        });
        while (!worked) std::this_thread::yield();
    }
    runEvents(0.3);
    EXPECT_FALSE(followed);
}

}  // namespace qt_background_work_test
}  // namespace nimbril::testing
