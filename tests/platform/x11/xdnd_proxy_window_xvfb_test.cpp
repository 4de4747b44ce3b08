// The drag proxy on an X server of the test's own, with a real XDND source on another connection.

#include "app/platform/x11/xdnd_proxy_window.h"
#include "tests/platform/x11/qt_on_xvfb.h"
#include "tests/platform/x11/xdnd_drag_source.h"
#include "tests/support/qt_event_loop.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace xdnd_proxy_window_xvfb_test {

using testing::runEvents;
using testing::XdndDragSource;

constexpr double patience = 20.0;

// The proxy's requests and the source's arrive on two connections, so the source sees a map or
// an unmap a moment later: wait until the server has the proxy there (or not) at the point.
bool proxyThere(XdndDragSource& source, int x, int y, bool there) {
    return runEvents(patience, [&] { return (source.awareAt(x, y) != 0) == there; });
}

class XdndProxyWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        display = testing::qtOnXvfb();
        ASSERT_FALSE(display.empty()) << "Xvfb did not start";
        auto opened = XcbConnection::open(display);
        ASSERT_TRUE(opened.ok());
        proxy = std::make_unique<XdndProxyWindow>(std::move(opened.value()));
        proxy->onDragOver = [this](PixelPoint at, const std::vector<std::string>& items) {
            over.push_back(at);
            heard = items;
        };
        proxy->onDragLeave = [this] { ++left; };
    }

    std::string display;
    std::unique_ptr<XdndProxyWindow> proxy;
    std::vector<PixelPoint> over;
    std::vector<std::string> heard;
    int left = 0;
};

TEST_F(XdndProxyWindowTest, ADragOverItIsToldWithItsListAndItsDropIsRefused) {
    XdndDragSource source(display, {"file:///home/p/a.png", "file:///home/p/b%20c.pdf"});
    ASSERT_TRUE(source.connected());
    source.begin();
    // Hidden, it takes nothing.
    source.moveTo(1000, 700);
    runEvents(0.3);
    EXPECT_EQ(source.target(), 0u);

    proxy->show({900, 600, 200, 150}, XCB_NONE);
    EXPECT_TRUE(proxy->isShown());
    ASSERT_TRUE(proxyThere(source, 1000, 700, true));
    source.moveTo(1000, 700);
    ASSERT_TRUE(runEvents(patience, [&] { return !over.empty(); })) << "the proxy hears the drag";
    EXPECT_NE(source.target(), 0u);
    EXPECT_EQ(over.back(), (PixelPoint{1000, 700}));
    EXPECT_EQ(heard, (std::vector<std::string>{"file:///home/p/a.png", "file:///home/p/b%20c.pdf"}));
    EXPECT_EQ(source.requests(), 1) << "the list is asked for once per drag";
    source.moveTo(1010, 710);
    ASSERT_TRUE(runEvents(patience, [&] { return over.back() == PixelPoint{1010, 710}; }));
    EXPECT_EQ(source.requests(), 1);
    EXPECT_FALSE(source.accepted()) << "the proxy takes no drop";

    source.drop();
    ASSERT_TRUE(runEvents(patience, [&] { return source.finished(); })) << "a drop on it is answered, refused";
    EXPECT_EQ(left, 1);
}

TEST_F(XdndProxyWindowTest, LeavingItIsToldAndHiddenItLetsTheDragThrough) {
    XdndDragSource source(display, {"file:///home/p/a.png"});
    ASSERT_TRUE(source.connected());
    source.begin();
    proxy->show({100, 100, 50, 50}, XCB_NONE);
    ASSERT_TRUE(proxyThere(source, 120, 120, true));
    source.moveTo(120, 120);
    ASSERT_TRUE(runEvents(patience, [&] { return !over.empty(); }));
    source.moveTo(400, 400);
    ASSERT_TRUE(runEvents(patience, [&] { return left == 1; }));
    EXPECT_EQ(source.target(), 0u);

    proxy->hide();
    EXPECT_FALSE(proxy->isShown());
    const std::size_t heardBefore = over.size();
    ASSERT_TRUE(proxyThere(source, 120, 120, false)) << "a hidden proxy is not there";
    source.moveTo(120, 120);
    runEvents(0.3);
    EXPECT_EQ(source.target(), 0u);
    EXPECT_EQ(over.size(), heardBefore);
}

}  // namespace xdnd_proxy_window_xvfb_test
}  // namespace nimbril
