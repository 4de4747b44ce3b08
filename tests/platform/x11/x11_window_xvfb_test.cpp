// Our windows, the pointer, the keyboard and the desktop's hints on an X server of the test's own,
// with Qt on it.

#include "app/platform/x11/overlay_window.h"
#include "app/platform/x11/shape_writer.h"
#include "app/platform/x11/x11_focus_keeper.h"
#include "app/platform/x11/x11_shape_surface.h"
#include "app/platform/x11/x11_workspace_watch.h"
#include "app/platform/x11/xinput_pointer_watch.h"
#include "tests/platform/x11/qt_on_xvfb.h"
#include "tests/platform/x11/x11_test_client.h"
#include "tests/support/qt_event_loop.h"

#include <QQuickWindow>

#include <gtest/gtest.h>

#include <unistd.h>

namespace nimbril {
namespace x11_window_xvfb_test {

using testing::runEvents;
using testing::X11TestClient;

// Waits are generous for a loaded machine; nothing here measures how long anything took.
constexpr double patience = 20.0;

class X11WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        display = testing::qtOnXvfb();
        ASSERT_FALSE(display.empty()) << "Xvfb did not start";
        client = std::make_unique<X11TestClient>(display);
        ASSERT_TRUE(client->connected());
    }

    std::unique_ptr<XcbConnection> openConnection() {
        auto opened = XcbConnection::open(display);
        return opened.ok() ? std::move(opened.value()) : nullptr;
    }

    // An overlay in plain red, so the screen shows where it paints.
    std::unique_ptr<QQuickWindow> showOverlay(const PixelRect& frame, bool acceptsFocus) {
        auto window = std::make_unique<QQuickWindow>();
        makeOverlayWindow(*window, frame, acceptsFocus);
        window->setColor(Qt::red);
        window->show();
        runEvents(patience, [&] { return window->isExposed(); });
        return window;
    }

    std::string display;
    std::unique_ptr<X11TestClient> client;
};

TEST_F(X11WindowTest, AnOverlayIsPlacedByUsAtItsFrame) {
    const PixelRect frame{302, 0, 676, 780};
    auto window = showOverlay(frame, false);
    ASSERT_TRUE(window->isExposed());
    xcb_connection_t* c = client->connection().get();
    const auto id = static_cast<xcb_window_t>(window->winId());

    XcbReply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr));
    ASSERT_TRUE(attributes);
    EXPECT_TRUE(attributes->override_redirect);
    EXPECT_EQ(attributes->map_state, XCB_MAP_STATE_VIEWABLE);
    XcbReply<xcb_translate_coordinates_reply_t> origin(xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, id, client->connection().root(), 0, 0), nullptr));
    XcbReply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr));
    ASSERT_TRUE(origin && geometry);
    EXPECT_EQ((PixelRect{origin->dst_x, origin->dst_y, geometry->width, geometry->height}), frame);

    setOverlayAcceptsFocus(*window, true);
    EXPECT_FALSE(window->flags().testFlag(Qt::WindowDoesNotAcceptFocus));
    setOverlayAcceptsFocus(*window, false);
    EXPECT_TRUE(window->flags().testFlag(Qt::WindowDoesNotAcceptFocus));
}

TEST_F(X11WindowTest, OutsideItsShapeTheWindowBelowShowsAndTakesTheClicks) {
    constexpr std::uint32_t green = 0x00FF00;
    const auto below = client->makeWindow({0, 0, 400, 300}, green);
    client->map(below);
    auto overlay = showOverlay({0, 0, 400, 300}, false);
    X11ShapeSurface surface(*overlay);
    ShapeWriter shape(surface);
    const PixelRegion notch{{100, 0, 200, 100}};
    shape.setBounding(notch);
    shape.setInput(notch);
    client->sync();

    const PixelPoint outside{50, 50};
    const PixelPoint inside{150, 50};
    EXPECT_TRUE(runEvents(patience, [&] { return client->pixel(inside) == 0xFF0000; })) << "the overlay paints";
    EXPECT_EQ(client->pixel(outside), green) << "the window below shows outside the shape";

    // A click inside the shape is the overlay's; one outside reaches the window below. The server
    // handles them in order, so once the second has arrived the first would have too.
    ASSERT_TRUE(client->xdotool("mousemove 150 50 click 1 mousemove 50 50 click 1"));
    EXPECT_TRUE(runEvents(patience, [&] { return !client->pressesOn(below).empty(); }));
    EXPECT_EQ(client->pressesOn(below), std::vector<PixelPoint>{outside});

    // Without an input shape every click passes through, also inside the drawn shape.
    shape.setInput({});
    client->sync();
    ASSERT_TRUE(client->xdotool("mousemove 150 50 click 1"));
    EXPECT_TRUE(runEvents(patience, [&] { return client->pressesOn(below).size() == 2; }));
    EXPECT_EQ(client->pressesOn(below), (std::vector<PixelPoint>{outside, inside}));
}

// The shape asks whether a compositor draws the screen without waiting on the server but for its
// first answer: a compositor taking or leaving the screen is still seen.
TEST_F(X11WindowTest, ACompositorTakingAndLeavingTheScreenIsSeen) {
    auto overlay = showOverlay({0, 0, 100, 100}, false);
    X11ShapeSurface surface(*overlay);
    EXPECT_FALSE(surface.composited());
    xcb_connection_t* c = client->connection().get();
    const xcb_atom_t selection = client->connection().atom("_NET_WM_CM_S0");
    ASSERT_NE(selection, XCB_ATOM_NONE);
    // The test's client takes the selection as a compositor does.
    const auto compositor = client->makeWindow({0, 0, 1, 1}, 0);
    xcb_set_selection_owner(c, compositor, selection, XCB_CURRENT_TIME);
    client->sync();
    EXPECT_TRUE(runEvents(patience, [&] { return surface.composited(); }));
    xcb_set_selection_owner(c, XCB_NONE, selection, XCB_CURRENT_TIME);
    client->sync();
    EXPECT_TRUE(runEvents(patience, [&] { return !surface.composited(); }));
}

TEST_F(X11WindowTest, EachPointerMoveArrivesOnceWithItsLocation) {
    auto connection = openConnection();
    ASSERT_TRUE(connection);
    auto started = XInputPointerWatch::start(std::move(connection));
    ASSERT_TRUE(started.ok()) << started.error().description();
    auto& watch = *started.value();
    std::vector<PixelPoint> moves;
    std::vector<PointerButtonEvent> buttons;
    watch.onMove = [&](PixelPoint p) { moves.push_back(p); };
    watch.onButton = [&](PointerButtonEvent e) { buttons.push_back(e); };

    // Relative moves go through the server's test device as a mouse's do; an absolute move of
    // xdotool warps the pointer, which no device reports. A click after each move: any second copy
    // of the move would arrive before it.
    ASSERT_TRUE(client->xdotool("mousemove_relative -- -300 -200 click 1"));
    EXPECT_TRUE(runEvents(patience, [&] { return buttons.size() >= 2; }));
    ASSERT_EQ(moves.size(), 1u);
    const auto first = moves[0];
    EXPECT_EQ(watch.location(), first);
    EXPECT_EQ(buttons, (std::vector<PointerButtonEvent>{{1, true, first}, {1, false, first}}));

    ASSERT_TRUE(client->xdotool("mousemove_relative -- 100 60 click 3"));
    EXPECT_TRUE(runEvents(patience, [&] { return buttons.size() >= 4; }));
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_NE(moves[1], first);
    EXPECT_EQ(watch.location(), moves[1]);
    EXPECT_EQ(buttons.at(2), (PointerButtonEvent{3, true, moves[1]}));
}

TEST_F(X11WindowTest, TheKeyboardGoesBackToTheWindowThatHadIt) {
    const auto person = client->makeWindow({0, 400, 300, 200});
    client->map(person);
    client->focus(person);
    auto overlay = showOverlay({302, 0, 676, 780}, true);
    const auto ours = static_cast<std::uint32_t>(overlay->winId());
    auto connection = openConnection();
    ASSERT_TRUE(connection);
    X11FocusKeeper keeper(*connection);

    keeper.take(ours);
    EXPECT_TRUE(runEvents(patience, [&] { return client->inputFocus() == ours; }));
    EXPECT_TRUE(runEvents(patience, [&] { return overlay->isActive(); })) << "Qt sees that it has the keyboard";
    // Taking it again while ours has it must not make ours the window to go back to.
    keeper.take(ours);
    keeper.handBack();
    EXPECT_TRUE(runEvents(patience, [&] { return client->inputFocus() == person; }));

    // The window manager's active window wins over the input focus.
    const auto other = client->makeWindow({400, 400, 300, 200});
    client->map(other);
    client->setProperty(client->connection().root(), "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW, {other});
    keeper.take(ours);
    EXPECT_TRUE(runEvents(patience, [&] { return client->inputFocus() == ours; }));
    keeper.handBack();
    EXPECT_TRUE(runEvents(patience, [&] { return client->inputFocus() == other; }));
    client->setProperty(client->connection().root(), "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW, {XCB_NONE});
}

TEST_F(X11WindowTest, DesktopSwitchesAndActivationsAreReported) {
    auto connection = openConnection();
    ASSERT_TRUE(connection);
    X11WorkspaceWatch watch(std::move(connection));
    int desktopChanges = 0;
    std::vector<bool> activations;
    watch.onDesktopChange = [&] { ++desktopChanges; };
    watch.onActivationChange = [&](bool own) { activations.push_back(own); };
    watch.onRestack = [] {};
    watch.onWindowsChange = [] {};
    const auto root = client->connection().root();
    const auto ours = client->makeWindow({0, 0, 10, 10});
    client->setProperty(ours, "_NET_WM_PID", XCB_ATOM_CARDINAL, {static_cast<std::uint32_t>(::getpid())});
    const auto theirs = client->makeWindow({0, 0, 10, 10});
    client->setProperty(theirs, "_NET_WM_PID", XCB_ATOM_CARDINAL, {static_cast<std::uint32_t>(::getpid()) + 1});

    client->setProperty(root, "_NET_CURRENT_DESKTOP", XCB_ATOM_CARDINAL, {2});
    EXPECT_TRUE(runEvents(patience, [&] { return desktopChanges == 1; }));
    // The watch reads the active window when it hears of a change: one change at a time.
    std::size_t expected = 0;
    for (const auto window : {ours, theirs, xcb_window_t{XCB_NONE}}) {
        client->setProperty(root, "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW, {window});
        EXPECT_TRUE(runEvents(patience, [&] { return activations.size() > expected; }));
        ++expected;
    }
    EXPECT_EQ(activations, (std::vector<bool>{true, false, false}));
    // A window manager names none while the keyboard is on a window it does not manage, as ours
    // are: then whoever has the keyboard is active.
    client->map(ours);
    client->focus(ours);
    client->setProperty(root, "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW, {XCB_NONE});
    EXPECT_TRUE(runEvents(patience, [&] { return activations.size() == 4; }));
    EXPECT_EQ(activations.back(), true);
    client->unmap(ours);
    EXPECT_EQ(desktopChanges, 1) << "other properties of the root are not desktop switches";
}

TEST_F(X11WindowTest, AnotherProgramsWindowComingUpIsReportedAndOursAreNot) {
    auto connection = openConnection();
    ASSERT_TRUE(connection);
    X11WorkspaceWatch watch(std::move(connection));
    int restacks = 0;
    int changes = 0;
    watch.onDesktopChange = [] {};
    watch.onActivationChange = [](bool) {};
    watch.onRestack = [&] { ++restacks; };
    watch.onWindowsChange = [&] { ++changes; };
    const auto ours = client->makeWindow({0, 0, 10, 10});
    client->setProperty(ours, "_NET_WM_PID", XCB_ATOM_CARDINAL, {static_cast<std::uint32_t>(::getpid())});
    const auto theirs = client->makeWindow({20, 20, 10, 10});

    client->map(ours);
    // Nothing to wait for but a report that should not come: the loop gets its chance.
    runEvents(0.5);
    EXPECT_EQ(restacks, 0) << "our own window is no reason";
    EXPECT_EQ(changes, 0) << "nor does our own window change what lies on the screen";
    client->map(theirs);
    EXPECT_TRUE(runEvents(patience, [&] { return restacks == 1 && changes == 1; }));
    client->unmap(ours);
    runEvents(0.3);
    EXPECT_EQ(changes, 1);
    // Gone, their window no longer lies on the screen; that is no reason to rise.
    client->unmap(theirs);
    EXPECT_TRUE(runEvents(patience, [&] { return changes == 2; }));
    EXPECT_EQ(restacks, 1);
}

TEST_F(X11WindowTest, WindowsTheirProgramsPlaceThemselvesAreNoReasonToRise) {
    auto connection = openConnection();
    ASSERT_TRUE(connection);
    X11WorkspaceWatch watch(std::move(connection));
    int restacks = 0;
    int changes = 0;
    watch.onDesktopChange = [] {};
    watch.onActivationChange = [](bool) {};
    watch.onRestack = [&] { ++restacks; };
    watch.onWindowsChange = [&] { ++changes; };
    // A screen locker, a menu, another program's notch: placed by their programs, shown and raised.
    const auto locker = client->makeWindow({0, 0, 100, 100}, 0, true);
    client->map(locker);
    client->raise(locker);
    runEvents(0.5);
    EXPECT_EQ(restacks, 0);
    EXPECT_GE(changes, 1) << "yet the screen shows it";
    const auto managed = client->makeWindow({0, 0, 100, 100});
    client->map(managed);
    EXPECT_TRUE(runEvents(patience, [&] { return restacks == 1; })) << "a window a manager places is";
    client->unmap(locker);
    client->unmap(managed);
}

TEST_F(X11WindowTest, TheActiveWindowChangingItsStateIsReportedAndOthersAreNot) {
    auto connection = openConnection();
    ASSERT_TRUE(connection);
    const auto root = client->connection().root();
    const auto first = client->makeWindow({0, 0, 100, 100});
    const auto second = client->makeWindow({0, 0, 100, 100});
    client->setProperty(root, "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW, {first});
    X11WorkspaceWatch watch(std::move(connection));
    int stateChanges = 0;
    std::vector<bool> activations;
    watch.onDesktopChange = [] {};
    watch.onActivationChange = [&](bool own) { activations.push_back(own); };
    watch.onRestack = [] {};
    watch.onWindowsChange = [] {};
    watch.onActiveWindowStateChange = [&] { ++stateChanges; };

    // Active from before the watch began: followed from the start.
    client->setFullScreen(first);
    EXPECT_TRUE(runEvents(patience, [&] { return stateChanges == 1; }));
    client->setProperty(first, "_NET_WM_NAME", XCB_ATOM_STRING, {0});
    client->setProperty(second, "_NET_WM_STATE", XCB_ATOM_ATOM, {});
    runEvents(0.5);
    EXPECT_EQ(stateChanges, 1) << "another property, or another window's state, is no change";

    client->setProperty(root, "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW, {second});
    ASSERT_TRUE(runEvents(patience, [&] { return activations.size() == 1; }));
    client->setProperty(first, "_NET_WM_STATE", XCB_ATOM_ATOM, {});
    client->setFullScreen(second);
    EXPECT_TRUE(runEvents(patience, [&] { return stateChanges == 2; }));
    runEvents(0.3);
    EXPECT_EQ(stateChanges, 2) << "the window that is no longer active is no longer followed";
    client->setProperty(root, "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW, {XCB_NONE});
}

}  // namespace x11_window_xvfb_test
}  // namespace nimbril
