// Notches on a desktop of two screens side by side: one window on each, made and dropped as
// screens come and go. A notch whose screen changes its size or place keeps its window, moved,
// and is drawn there at once, closed or open.

#include "tests/app/notch_desktop_fixture.h"

#include "app/layout/layout_store.h"
#include "app/model/store/vesk_store.h"
#include "app/platform/x11/x11_screen_source.h"
#include "tests/notch/fake_hint_windows.h"
#include "tests/support/qt_event_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>

namespace nimbril::testing {
namespace notch_screens_xvfb_test {

// One wide root that the test splits into two monitors, as a desktop does for two outputs.
class TwoScreensTest : public NotchDesktopTest {
protected:
    std::string startServer() override { return qtOnXvfb({"2304x800x24"}); }

    // The server lives as long as the program: every test starts from the whole root as one screen.
    void SetUp() override {
        NotchDesktopTest::SetUp();
        client->deleteMonitor("LEFT");
        client->deleteMonitor("RIGHT");
        client->sync();
        screensChanged();
    }

    void splitIntoTwo() {
        client->setMonitor("LEFT", {0, 0, 1280, 800}, {client->firstOutput()}, true);
        client->setMonitor("RIGHT", {1280, 0, 1024, 768}, {});
        client->sync();
    }

    // What Qt's screen signals do when the server's screens change.
    void screensChanged() { dynamic_cast<X11ScreenSource&>(desktop->desktop().screens).refresh(); }

    FakeHintWindows hints;

    std::set<std::uint32_t> notchScreens() {
        std::set<std::uint32_t> ids;
        for (auto* site : sites().installed()) ids.insert(site->controller().screenID);
        return ids;
    }
};

TEST_F(TwoScreensTest, EachScreenGetsItsOwnNotchAtItsTopCentre) {
    const auto desk = client->makeWindow({0, 0, 2304, 800}, 0x336699);
    client->map(desk);
    splitIntoTwo();
    screensChanged();
    ASSERT_EQ(desktop->desktop().screens.screens().size(), 2u);
    ASSERT_TRUE(startRoot());
    const std::string tree = windowTree();
    EXPECT_NE(tree.find("676x780+302+0"), std::string::npos) << tree;
    EXPECT_NE(tree.find("676x780+1454+0"), std::string::npos) << tree;
    EXPECT_EQ(notchScreens().size(), 2u) << "two screens never share a notch";
    EXPECT_TRUE(eventually([&] { return client->pixel({640, 6}) == 0 && client->pixel({1280 + 512, 6}) == 0; }));
    snapshot("two-screens", {0, 0, 2304, 800});
    client->unmap(desk);
}

TEST_F(TwoScreensTest, AScreenThatComesGetsANotchAtOnceAndOneThatGoesLosesIt) {
    client->setMonitor("LEFT", {0, 0, 1280, 800}, {client->firstOutput()}, true);
    client->sync();
    screensChanged();
    ASSERT_TRUE(startRoot());
    ASSERT_EQ(sites().installed().size(), 1u);

    client->setMonitor("RIGHT", {1280, 0, 1024, 768}, {});
    client->sync();
    screensChanged();
    EXPECT_EQ(sites().installed().size(), 2u) << "the new screen's notch comes at once";
    const auto both = notchScreens();
    // A second later every notch is rebuilt; the two stay.
    advance(NotchCoordinator::kSettleDelay);
    EXPECT_EQ(notchScreens(), both);

    client->deleteMonitor("RIGHT");
    client->sync();
    screensChanged();
    EXPECT_EQ(sites().installed().size(), 1u);
    EXPECT_TRUE(eventually([&] { return windowTree().find("676x780+1454+0") == std::string::npos; }));
}

TEST_F(TwoScreensTest, TheQuickAddHintShowsUnderTheNotchThatAddedNotUnderThePointer) {
    splitIntoTwo();
    screensChanged();
    useDesktop({.hints = &hints});
    ASSERT_TRUE(startRoot({.noRuntime = true, .skipOnboarding = true}));
    // A list that takes lines, posted over the local API.
    WebhookServer* server = root->extensionHost().webhookServer();
    ASSERT_NE(server, nullptr);
    const std::string body =
        R"({"id":"shopping","title":"Shopping","layout":"checklist","data":{"items":[],"addable":true}})";
    auto connection = std::make_shared<FakeConnection>();
    server->received(server->accept(connection),
                     "POST /v1/vesks HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + server->token() +
                         "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
    ASSERT_EQ(parseResponse(connection->sent.value_or("")).status, 200) << connection->sent.value_or("");
    // Only a placed card takes a line; cards posted over HTTP are keyed under "webhook/".
    NotchLayout layout = root->layoutStore().layout();
    layout.panel.push_back({"webhook/shopping", PanelSize::Row, {}});
    root->layoutStore().replace(layout);

    QtNotchSite* left = nullptr;
    for (auto* site : sites().installed())
        if (site->panel().frame().x < 1280) left = site;
    ASSERT_NE(left, nullptr);
    // The pointer rests on the right screen while the left notch takes the line.
    ASSERT_TRUE(client->xdotool("mousemove 1800 400"));
    left->controller().quickAdd();
    ASSERT_TRUE(eventually([&] { return left->panel().isKey(); }));
    ASSERT_TRUE(client->xdotool("type milk"));
    ASSERT_TRUE(client->xdotool("key Return"));
    ASSERT_TRUE(eventually([&] { return !hints.shown.empty(); }));
    EXPECT_EQ(hints.shown.back().label, (HintLabel{"Added to Shopping", std::nullopt}));
    const Rect frame = hints.shown.back().frame;
    EXPECT_DOUBLE_EQ(frame.x + frame.width / 2, 640) << "centred on the left screen";
}

// The desktop's colour behind the notch, where nothing else lies: a notch not drawn shows it.
constexpr std::uint32_t kDesk = 0x336699;

// Without a compositor, on a root that shows what the windows put in it, a notch whose window
// the screen's change moved rather than made anew.
class MovedNotchTest : public TwoScreensTest {
protected:
    void SetUp() override {
        TwoScreensTest::SetUp();
        client->deleteMonitor("A");
        ASSERT_TRUE(client->setScreenSize(2304, 800)) << "the server's first size";
        client->setRootBackground(kDesk);
        client->sync();
        screensChanged();
    }

    // Pixels of the desktop's colour within the notch's outline as the view model places it now,
    // a little in from its edges, beside its rounded corners; the area looked at is kept in `area`.
    std::size_t desktopInNotch(PixelRect& area) {
        const Rect outline = site().model().screenRect(site().model().presentation());
        const int inset =
            static_cast<int>(std::ceil(std::max(site().panel().topRadius(), site().panel().bottomRadius()))) + 2;
        area = {static_cast<int>(std::lround(outline.x)) + inset, static_cast<int>(std::lround(outline.y)) + 2,
                static_cast<int>(std::lround(outline.width)) - 2 * inset,
                static_cast<int>(std::lround(outline.height)) - 4};
        if (area.width <= 0 || area.height <= 0) return 1;
        const auto shown = client->pixels(area);
        if (shown.empty()) return 1;
        return static_cast<std::size_t>(std::count(shown.begin(), shown.end(), kDesk));
    }

    // The notch's window at the top centre of a screen whose middle is at `middle`, the window
    // kept, drawn there at once and still a second on, nothing left where it stood before.
    void expectDrawnAt(double middle, const std::string& step, xcb_window_t window, PixelPoint before) {
        ASSERT_TRUE(eventually([&] {
            const Rect frame = site().panel().frame();
            return std::abs(frame.x + frame.width / 2 - middle) < 1 && site().panel().isExposed();
        })) << step
            << ": the notch at " << site().panel().frame().x;
        EXPECT_EQ(static_cast<xcb_window_t>(site().panel().winId()), window) << step << ": the window is kept";
        PixelRect area{};
        std::size_t missing = 0;
        EXPECT_TRUE(eventually([&] { return (missing = desktopInNotch(area)) == 0; }))
            << step << ": " << missing << " pixels of the desktop within the notch at " << area.x << "," << area.y
            << " " << area.width << "x" << area.height;
        RecordProperty(step + "DesktopInNotch", std::to_string(missing));
        runEvents(1.0);
        EXPECT_EQ(missing = desktopInNotch(area), 0u) << step << ": a second on";
        RecordProperty(step + "DesktopInNotchASecondOn", std::to_string(missing));
        if (!area.isEmpty() && std::abs(before.x - middle) > area.width) {
            EXPECT_TRUE(eventually([&] { return client->pixel(before) == kDesk; }))
                << step << ": what the notch left at " << before.x << " shows " << std::hex << client->pixel(before);
        }
        snapshot("moved-notch-" + step, {static_cast<int>(middle) - 640, 0, 1280, 800});
    }

    // Opens or closes the notch where it is, until it is drawn so.
    void openNotch(bool open) {
        site().controller().setExpanded(open);
        PixelRect area{};
        std::size_t missing = 0;
        const bool drawn =
            eventually([&] { return site().model().isExpanded() == open && (missing = desktopInNotch(area)) == 0; });
        ASSERT_TRUE(drawn) << (open ? "the open panel" : "the closed notch")
                           << " is drawn: " << site().model().isExpanded() << ", " << missing
                           << " pixels of the desktop within it at " << area.x << "," << area.y << " " << area.width
                           << "x" << area.height;
        runEvents(0.5);
    }

    // Starts the root with its one notch, until that is drawn; its window in `window`.
    void startWithTheNotchDrawn(xcb_window_t& window) {
        ASSERT_TRUE(startRoot());
        ASSERT_EQ(sites().installed().size(), 1u);
        window = static_cast<xcb_window_t>(site().panel().winId());
        PixelRect area{};
        ASSERT_TRUE(eventually([&] { return desktopInNotch(area) == 0; })) << "the notch drawn at the start";
    }

    // Where the notch shows now: a point inside its outline.
    PixelPoint notchPoint() {
        const Rect outline = site().model().screenRect(site().model().presentation());
        return {static_cast<int>(std::lround(outline.x + outline.width / 2)),
                static_cast<int>(std::lround(outline.y + outline.height / 2))};
    }
};

// The root changes its size (as for a mode made with `xrandr --newmode` and chosen), narrower
// and back, with the notch closed and then open.
TEST_F(MovedNotchTest, ANotchMovedByAScreenOfAnotherSizeIsDrawnThereClosedAndOpen) {
    xcb_window_t window = XCB_NONE;
    ASSERT_NO_FATAL_FAILURE(startWithTheNotchDrawn(window));
    struct Step {
        const char* name;
        int width;
        bool open;
    };
    for (const Step step : {Step{"narrower", 1280, false}, Step{"wider", 2304, false}, Step{"narrowerOpen", 1280, true},
                            Step{"widerOpen", 2304, true}}) {
        ASSERT_NO_FATAL_FAILURE(openNotch(step.open));
        const PixelPoint before = notchPoint();
        ASSERT_TRUE(client->setScreenSize(step.width, 800)) << step.name;
        screensChanged();
        ASSERT_NO_FATAL_FAILURE(expectDrawnAt(step.width / 2.0, step.name, window, before));
        EXPECT_EQ(site().model().isExpanded(), step.open) << step.name;
    }
}

// A monitor over part of the output is removed and set again elsewhere (`xrandr --delmonitor`,
// `--setmonitor`): the screen keeps its output, and so its notch, whose window moves.
TEST_F(MovedNotchTest, ANotchMovedByAMonitorRemovedAndSetAgainIsDrawnThereClosedAndOpen) {
    client->setMonitor("A", {0, 0, 1280, 800}, {client->firstOutput()}, true);
    client->sync();
    screensChanged();
    xcb_window_t window = XCB_NONE;
    ASSERT_NO_FATAL_FAILURE(startWithTheNotchDrawn(window));
    struct Step {
        const char* name;
        // The monitor set again, or none: the whole output.
        std::optional<PixelRect> monitor;
        bool open;
    };
    for (const Step& step :
         {Step{"removed", std::nullopt, false}, Step{"setAgain", PixelRect{1024, 0, 1280, 800}, false},
          Step{"removedOpen", std::nullopt, true}, Step{"setAgainOpen", PixelRect{0, 0, 1280, 800}, true}}) {
        ASSERT_NO_FATAL_FAILURE(openNotch(step.open));
        const PixelPoint before = notchPoint();
        client->deleteMonitor("A");
        if (step.monitor) client->setMonitor("A", *step.monitor, {client->firstOutput()}, true);
        client->sync();
        screensChanged();
        ASSERT_EQ(sites().installed().size(), 1u) << step.name;
        const double middle = step.monitor ? step.monitor->x + step.monitor->width / 2.0 : 2304 / 2.0;
        ASSERT_NO_FATAL_FAILURE(expectDrawnAt(middle, step.name, window, before));
        EXPECT_EQ(site().model().isExpanded(), step.open) << step.name;
    }
}

}  // namespace notch_screens_xvfb_test
}  // namespace nimbril::testing
