// Screens and full-screen windows read from X servers of the test's own.

#include "app/platform/x11/ewmh_fullscreen_reader.h"
#include "app/platform/x11/randr_screen_reader.h"
#include "tests/platform/x11/x11_test_client.h"
#include "tests/support/xvfb_server.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace x11_screens_xvfb_test {

using testing::X11TestClient;
using testing::XvfbServer;

struct Desktop {
    std::unique_ptr<XvfbServer> server;
    std::unique_ptr<XcbConnection> connection;
};

Desktop startDesktop(const std::vector<std::string>& screens, bool xinerama) {
    Desktop desktop;
    desktop.server = XvfbServer::start(screens, xinerama);
    if (!desktop.server) return desktop;
    auto opened = XcbConnection::open(desktop.server->display());
    if (opened.ok()) desktop.connection = std::move(opened.value());
    return desktop;
}

TEST(X11Screens, OneScreenIsTheWholeRootWithItsWorkArea) {
    auto desktop = startDesktop({"1280x800x24"}, false);
    ASSERT_TRUE(desktop.connection) << "Xvfb did not start";
    RandrScreenReader reader(*desktop.connection);

    const auto screens = reader.readScreens();
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_NE(screens[0].id, 0u);
    EXPECT_EQ(screens[0].frame, (PixelRect{0, 0, 1280, 800}));
    EXPECT_EQ(screens[0].workArea, screens[0].frame) << "no work area hint: the frame";
    EXPECT_EQ(reader.readScreens(), screens) << "the same answer twice";

    // A panel of 30 pixels along the top, as a desktop announces it, on the second desktop.
    X11TestClient client(desktop.server->display());
    client.setProperty(client.connection().root(), "_NET_WORKAREA", XCB_ATOM_CARDINAL,
                       {0, 0, 1280, 800, 0, 30, 1280, 770});
    client.setProperty(client.connection().root(), "_NET_CURRENT_DESKTOP", XCB_ATOM_CARDINAL, {1});
    EXPECT_EQ(reader.readScreens().at(0).workArea, (PixelRect{0, 30, 1280, 770}));
    // A desktop the hint has no entry for takes the first entry.
    client.setProperty(client.connection().root(), "_NET_CURRENT_DESKTOP", XCB_ATOM_CARDINAL, {7});
    EXPECT_EQ(reader.readScreens().at(0).workArea, (PixelRect{0, 0, 1280, 800}));
}

// Two screens side by side, as RandR monitors: the left one shows the server's output, the right
// one is a monitor of its own without one.
std::vector<X11Screen> splitIntoTwoMonitors(X11TestClient& client, RandrScreenReader& reader) {
    client.setMonitor("LEFT", {0, 0, 1280, 800}, {client.firstOutput()});
    client.setMonitor("RIGHT", {1280, 0, 1024, 768}, {}, true);
    return reader.readScreens();
}

TEST(X11Screens, TwoMonitorsSideBySideWithIdsOfTheirOwn) {
    auto desktop = startDesktop({"2304x800x24"}, false);
    ASSERT_TRUE(desktop.connection) << "Xvfb did not start";
    RandrScreenReader reader(*desktop.connection);
    X11TestClient client(desktop.server->display());

    const auto screens = splitIntoTwoMonitors(client, reader);
    ASSERT_EQ(screens.size(), 2u);
    EXPECT_EQ(screens[0].frame, (PixelRect{1280, 0, 1024, 768})) << "the primary monitor first";
    EXPECT_EQ(screens[1].frame, (PixelRect{0, 0, 1280, 800}));
    EXPECT_EQ(screens[1].id, client.firstOutput()) << "a monitor showing an output takes the output's id";
    EXPECT_NE(screens[0].id, 0u);
    EXPECT_NE(screens[0].id, screens[1].id);
    EXPECT_EQ(reader.readScreens(), screens) << "the same ids on every read";
}

TEST(X11Screens, XineramaScreensWhereRandrSeesFewer) {
    auto desktop = startDesktop({"1280x800x24", "1024x768x24"}, true);
    ASSERT_TRUE(desktop.connection) << "Xvfb did not start";
    RandrScreenReader reader(*desktop.connection);

    // Xvfb places every Xinerama screen at the origin.
    const auto screens = reader.readScreens();
    ASSERT_EQ(screens.size(), 2u);
    EXPECT_EQ(screens[0].frame, (PixelRect{0, 0, 1280, 800}));
    EXPECT_EQ(screens[1].frame, (PixelRect{0, 0, 1024, 768}));
    EXPECT_NE(screens[0].id, 0u);
    EXPECT_NE(screens[1].id, 0u);
    EXPECT_NE(screens[0].id, screens[1].id);
    EXPECT_EQ(reader.readScreens(), screens) << "the same ids on every read";
}

TEST(X11Fullscreen, AFullScreenWindowMarksItsScreenUntilItIsUnmapped) {
    auto desktop = startDesktop({"2304x800x24"}, false);
    ASSERT_TRUE(desktop.connection) << "Xvfb did not start";
    RandrScreenReader screensReader(*desktop.connection);
    X11TestClient client(desktop.server->display());
    const auto screens = splitIntoTwoMonitors(client, screensReader);
    ASSERT_EQ(screens.size(), 2u);
    EwmhFullscreenReader reader(*desktop.connection);

    // An ordinary window as large as the screen is not full screen.
    const auto plain = client.makeWindow(screens[1].frame);
    client.map(plain);
    EXPECT_TRUE(reader.fullScreenScreens(screens).empty());

    const auto video = client.makeWindow(screens[0].frame);
    client.setFullScreen(video);
    EXPECT_TRUE(reader.fullScreenScreens(screens).empty()) << "not mapped yet";
    client.map(video);
    EXPECT_EQ(reader.fullScreenScreens(screens), std::set<std::uint32_t>{screens[0].id});
    client.unmap(video);
    EXPECT_TRUE(reader.fullScreenScreens(screens).empty());
}

TEST(X11Fullscreen, TheWindowManagersListAndDesktopsDecideWhenPresent) {
    auto desktop = startDesktop({"1280x800x24"}, false);
    ASSERT_TRUE(desktop.connection) << "Xvfb did not start";
    const auto screens = RandrScreenReader(*desktop.connection).readScreens();
    ASSERT_EQ(screens.size(), 1u);
    EwmhFullscreenReader reader(*desktop.connection);
    X11TestClient client(desktop.server->display());
    const auto root = client.connection().root();

    const auto video = client.makeWindow(screens[0].frame);
    client.setFullScreen(video);
    client.map(video);
    const std::set<std::uint32_t> covered{screens[0].id};
    EXPECT_EQ(reader.fullScreenScreens(screens), covered) << "no client list: the root's mapped windows";

    // A window manager that lists no windows: the mapped window is not one of its clients.
    client.setProperty(root, "_NET_CLIENT_LIST", XCB_ATOM_WINDOW, {});
    EXPECT_TRUE(reader.fullScreenScreens(screens).empty());
    client.setProperty(root, "_NET_CLIENT_LIST", XCB_ATOM_WINDOW, {video});
    EXPECT_EQ(reader.fullScreenScreens(screens), covered);

    client.setProperty(root, "_NET_CURRENT_DESKTOP", XCB_ATOM_CARDINAL, {0});
    client.setProperty(video, "_NET_WM_DESKTOP", XCB_ATOM_CARDINAL, {1});
    EXPECT_TRUE(reader.fullScreenScreens(screens).empty()) << "on a desktop that is not showing";
    client.setProperty(root, "_NET_CURRENT_DESKTOP", XCB_ATOM_CARDINAL, {1});
    EXPECT_EQ(reader.fullScreenScreens(screens), covered);
}

}  // namespace x11_screens_xvfb_test
}  // namespace nimbril
