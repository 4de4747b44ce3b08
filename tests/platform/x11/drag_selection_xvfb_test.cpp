// Drags on the desktop as another X client begins them: each takes the drag selection.

#include "app/platform/x11/xfixes_drag_selection_watch.h"
#include "tests/platform/x11/qt_on_xvfb.h"
#include "tests/platform/x11/x11_test_client.h"
#include "tests/support/qt_event_loop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace nimbril {
namespace drag_selection_xvfb_test {

using testing::runEvents;
using testing::X11TestClient;

constexpr double patience = 20.0;

class DragSelectionWatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        display = testing::qtOnXvfb();
        ASSERT_FALSE(display.empty()) << "Xvfb did not start";
        source = std::make_unique<X11TestClient>(display);
        ASSERT_TRUE(source->connected());
        window = source->makeWindow({0, 0, 10, 10});
        auto opened = XcbConnection::open(display);
        ASSERT_TRUE(opened.ok());
        auto started = XFixesDragSelectionWatch::start(std::move(opened.value()));
        ASSERT_TRUE(started.ok()) << started.error().description();
        watch = std::move(started.value());
        watch->onDragBegin = [this] { ++began; };
    }

    // The other client takes `selection` for `owner` (none: gives it up).
    void own(const std::string& selection, xcb_window_t owner) {
        XcbConnection& c = source->connection();
        xcb_set_selection_owner(c.get(), owner, c.atom(selection), XCB_CURRENT_TIME);
        source->sync();
    }

    std::string display;
    std::unique_ptr<X11TestClient> source;
    xcb_window_t window = 0;
    std::unique_ptr<XFixesDragSelectionWatch> watch;
    int began = 0;
};

TEST_F(DragSelectionWatchTest, EachNewOwnerOfTheDragSelectionIsOneDrag) {
    const std::int64_t before = watch->changeCount();
    own("XdndSelection", window);
    ASSERT_TRUE(runEvents(patience, [&] { return began == 1; }));
    EXPECT_EQ(watch->changeCount(), before + 1);

    // The same program's next drag takes it again.
    own("XdndSelection", window);
    ASSERT_TRUE(runEvents(patience, [&] { return began == 2; }));
    EXPECT_EQ(watch->changeCount(), before + 2);
}

TEST_F(DragSelectionWatchTest, GivingItUpOrTakingAnotherSelectionBeginsNoDrag) {
    own("XdndSelection", window);
    ASSERT_TRUE(runEvents(patience, [&] { return began == 1; }));
    const std::int64_t count = watch->changeCount();
    own("XdndSelection", XCB_NONE);
    own("CLIPBOARD", window);
    own("PRIMARY", window);
    // A drag after them is counted, so by then every event before it was read.
    own("XdndSelection", window);
    ASSERT_TRUE(runEvents(patience, [&] { return began == 2; }));
    EXPECT_EQ(watch->changeCount(), count + 1);
}

TEST_F(DragSelectionWatchTest, TheCountCatchesUpWithoutWaitingForTheEventLoop) {
    const std::int64_t before = watch->changeCount();
    own("XdndSelection", window);
    // No event loop runs here: reading the count takes what the server sent from the socket.
    bool counted = false;
    for (int i = 0; i < 2000 && !counted; ++i) {
        counted = watch->changeCount() == before + 1;
        if (!counted) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(counted);
    EXPECT_EQ(began, 1) << "told as it was counted";
}

}  // namespace drag_selection_xvfb_test
}  // namespace nimbril
