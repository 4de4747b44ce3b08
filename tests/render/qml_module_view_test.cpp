#include "app/render/qml_module.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <memory>

#include "app/platform/clock.h"
#include "app/platform/scheduler.h"
#include "tests/support/qt_event_loop.h"

namespace nimbril::testing {
namespace qml_module_view_test {

// Services given no scheduler wake over their own clock, whatever clock services made before
// them had, and even once that clock is gone.
TEST(QmlModuleServices, EachServicesLoopRunsOverItsOwnClock) {
    ManualClock later(1000);
    {
        const auto gone = std::make_unique<ManualClock>(0);
        const QmlModule::Services first{.clock = *gone};
        bool ranFirst = false;
        first.scheduler.schedule(0, [&] { ranFirst = true; });
        EXPECT_TRUE(runEvents(2.0, [&] { return ranFirst; }));
    }
    const QmlModule::Services second{.clock = later};
    EXPECT_NE(second.ownLoop, nullptr);
    EXPECT_EQ(&second.scheduler, second.ownLoop.get());
    bool ran = false;
    second.scheduler.schedule(0.05, [&] { ran = true; });
    // Not due while its own clock stands still, however long the loop runs.
    EXPECT_FALSE(runEvents(0.3, [&] { return ran; }));
    later.advance(1);
    EXPECT_TRUE(runEvents(2.0, [&] { return ran; }));

    // A copy shares the loop it was copied with; a given scheduler is used as given.
    const QmlModule::Services copy = second;
    EXPECT_EQ(&copy.scheduler, &second.scheduler);
    const QmlModule::Services given{.clock = later, .scheduler = second.scheduler};
    EXPECT_EQ(&given.scheduler, &second.scheduler);
}

}  // namespace qml_module_view_test
}  // namespace nimbril::testing
