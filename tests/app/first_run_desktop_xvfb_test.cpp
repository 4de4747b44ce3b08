// The picture of the desktop that the onboarding's windows show without a compositor, on an X
// server of the test's own: taken again while one of our windows lies where another program's
// window went, it never shows that window, which is its stale part there; its stale part taken
// again, it shows the desktop there but under our windows; taken where our windows showed a
// moment ago, it is stale there.

#include "app/notch/first_run_desktop.h"
#include "app/platform/x11/xcb_connection.h"
#include "tests/platform/x11/qt_on_xvfb.h"
#include "tests/platform/x11/x11_test_client.h"
#include "tests/support/qt_event_loop.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace nimbril::testing {
namespace first_run_desktop_xvfb_test {

constexpr std::uint32_t kGreen = 0x2E9E4A, kMagenta = 0xE010D0;
constexpr Rect kScreen{0, 0, 1280, 800};
// Where the other program's window lies until it goes.
const QRect kGone(100, 100, 400, 300);

struct Case {
    const char* name;
    // Where our windows show when the picture is taken again.
    QRect ours;
};
// Names the case in test listings rather than dumping its bytes.
void PrintTo(const Case& ours, std::ostream* out) { *out << ours.name; }

class FirstRunDesktopTest : public ::testing::TestWithParam<Case> {};

// A green desktop, and another program's magenta window at kGone (with a border of `border`)
// shown on it.
void showTheWindowThatGoes(X11TestClient& client, xcb_window_t& window, std::uint32_t border = 0) {
    client.setRootBackground(kGreen);
    window = client.makeWindow({kGone.x(), kGone.y(), kGone.width(), kGone.height()}, kMagenta);
    if (border != 0) xcb_configure_window(client.connection().get(), window, XCB_CONFIG_WINDOW_BORDER_WIDTH, &border);
    client.map(window);
    const int inside = int(border) + 1;
    ASSERT_TRUE(runEvents(5, [&] { return client.pixel({kGone.x() + inside, kGone.y() + inside}) == kMagenta; }));
}

// The other program's window gone from the screen.
void hideTheWindowThatGoes(X11TestClient& client, xcb_window_t window) {
    client.unmap(window);
    ASSERT_TRUE(runEvents(5, [&] { return client.pixel({kGone.x() + 1, kGone.y() + 1}) == kGreen; }));
}

// What the picture paints of the whole screen.
QImage painted(const FirstRunDesktop& desktop) {
    QImage image(1280, 800, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    desktop.paint(painter, kScreen, false);
    return image;
}

std::uint32_t rgb(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

// How many pixels of `image` show the window that went.
int magentaPixels(const QImage& image) {
    int shown = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) shown += rgb(image, x, y) == kMagenta;
    return shown;
}

// The window goes while nothing follows the desktop (the onboarding stepped away, nothing of it
// showed through); coming back takes the picture again, under our windows keeping the one before.
TEST_P(FirstRunDesktopTest, AWindowThatWentUnderOursIsStaleAndNeverPainted) {
    const std::string display = qtOnXvfb();
    ASSERT_FALSE(display.empty()) << "Xvfb did not start";
    X11TestClient client(display);
    ASSERT_TRUE(client.connected());
    xcb_window_t gone = 0;
    ASSERT_NO_FATAL_FAILURE(showTheWindowThatGoes(client, gone));

    FirstRunDesktop desktop;
    desktop.take(kScreen, 1, {});
    ASSERT_TRUE(desktop.hasPicture());
    ASSERT_TRUE(desktop.stale().isEmpty());
    EXPECT_EQ(rgb(painted(desktop), kGone.x() + 1, kGone.y() + 1), kMagenta) << "the window as it was";

    ASSERT_NO_FATAL_FAILURE(hideTheWindowThatGoes(client, gone));
    const QRect ours = GetParam().ours;
    desktop.take(kScreen, 1, QRegion(ours));

    EXPECT_EQ(desktop.stale(), QRegion(ours.intersected(kGone)));
    const QImage image = painted(desktop);
    EXPECT_EQ(magentaPixels(image), 0) << "pixels of the window that went";
    // Elsewhere the picture is the desktop as it is now.
    const QRegion fresh = QRegion(kGone) - QRegion(ours);
    ASSERT_FALSE(fresh.isEmpty());
    const QRect part = *fresh.begin();
    EXPECT_EQ(rgb(image, part.x(), part.y()), kGreen);
}

// The window goes while the picture shows: the change first joins the stale part (which the
// windows then leave to the desktop), and only a later retake takes the desktop there again, but
// for what lies under ours, which stays stale and unpainted.
TEST_P(FirstRunDesktopTest, AWindowThatWentIsTakenAgainButUnderOurs) {
    const std::string display = qtOnXvfb();
    ASSERT_FALSE(display.empty()) << "Xvfb did not start";
    X11TestClient client(display);
    ASSERT_TRUE(client.connected());
    xcb_window_t gone = 0;
    ASSERT_NO_FATAL_FAILURE(showTheWindowThatGoes(client, gone));
    FirstRunDesktop desktop;
    desktop.take(kScreen, 1, {});
    ASSERT_TRUE(desktop.stale().isEmpty());
    const QRegion ours(GetParam().ours);
    EXPECT_FALSE(desktop.retakeStale(ours)) << "nothing stale yet";

    ASSERT_NO_FATAL_FAILURE(hideTheWindowThatGoes(client, gone));
    EXPECT_FALSE(desktop.retakeStale(ours)) << "the change must be left to the desktop first";
    EXPECT_EQ(desktop.stale(), QRegion(kGone));
    EXPECT_TRUE(desktop.retakeStale(ours));
    EXPECT_EQ(desktop.stale(), QRegion(kGone).intersected(ours));
    EXPECT_FALSE(desktop.retakeStale(ours)) << "what is left lies under ours";

    const QImage image = painted(desktop);
    EXPECT_EQ(magentaPixels(image), 0) << "pixels of the window that went";
    for (const QRect& part : QRegion(kGone) - ours)
        EXPECT_EQ(rgb(image, part.x(), part.y()), kGreen) << "taken again at " << part.x() << "," << part.y();
    for (const QRect& part : QRegion(kGone).intersected(ours))
        EXPECT_EQ(rgb(image, part.x(), part.y()), 0x000000u) << "left unpainted at " << part.x() << "," << part.y();
}

// A window's border goes round the size it is given: when the window goes, its border is stale
// too, or the dim would keep a line of it.
TEST(FirstRunDesktopBorder, AWindowThatWentIsStaleWithItsBorder) {
    const std::string display = qtOnXvfb();
    ASSERT_FALSE(display.empty()) << "Xvfb did not start";
    X11TestClient client(display);
    ASSERT_TRUE(client.connected());
    xcb_window_t gone = 0;
    ASSERT_NO_FATAL_FAILURE(showTheWindowThatGoes(client, gone, 3));
    FirstRunDesktop desktop;
    desktop.take(kScreen, 1, {});
    ASSERT_TRUE(desktop.hasPicture());

    client.unmap(gone);
    ASSERT_TRUE(desktop.followWindows());
    EXPECT_EQ(desktop.stale(), QRegion(kGone.x(), kGone.y(), kGone.width() + 6, kGone.height() + 6));
}

// Where one of our windows showed a moment ago, what lies there may not have drawn itself again
// yet, and the screen may still show our window: a picture taken then is stale there, though the
// picture before was of the same screen, and paints nothing of it. Here the window that goes
// stands for what our window left there on the screen.
TEST(FirstRunDesktopUnsettled, WhereOurWindowsShowedAMomentAgoIsStaleAndNeverPainted) {
    const std::string display = qtOnXvfb();
    ASSERT_FALSE(display.empty()) << "Xvfb did not start";
    X11TestClient client(display);
    ASSERT_TRUE(client.connected());
    xcb_window_t left = 0;
    ASSERT_NO_FATAL_FAILURE(showTheWindowThatGoes(client, left));
    FirstRunDesktop desktop;
    desktop.take(kScreen, 1, {}, {});
    ASSERT_TRUE(desktop.stale().isEmpty()) << "nothing of ours moved";

    const QRect moved(50, 80, 300, 200);
    desktop.take(kScreen, 1, {}, QRegion(moved));
    EXPECT_EQ(desktop.stale(), QRegion(moved));
    const QImage image = painted(desktop);
    EXPECT_EQ(magentaPixels(image),
              kGone.width() * kGone.height() - kGone.intersected(moved).width() * kGone.intersected(moved).height())
        << "what lies elsewhere is pictured";
    EXPECT_EQ(rgb(image, moved.x() + 1, moved.y() + 1), 0x000000u) << "left unpainted";
    EXPECT_EQ(rgb(image, moved.right() + 1, moved.bottom() + 1), kMagenta);
}

INSTANTIATE_TEST_SUITE_P(Ours, FirstRunDesktopTest,
                         ::testing::Values(Case{"overPartOfIt", QRect(300, 50, 400, 200)},
                                           Case{"insideIt", QRect(200, 150, 100, 100)},
                                           Case{"awayFromIt", QRect(700, 500, 200, 100)}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace first_run_desktop_xvfb_test
}  // namespace nimbril::testing
