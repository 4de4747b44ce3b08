#include "app/platform/x11/x11_screen_source.h"

#include "app/platform/x11/fake_screen_reader.h"

#include <gtest/gtest.h>

#include <limits>

namespace nimbril {
namespace x11_screen_source_test {

using testing::FakeScreenReader;

const X11Screen kLaptop{0x42, "eDP-1", {0, 0, 2560, 1600}, {0, 64, 2560, 1536}, true};
const X11Screen kMonitor{0x43, "HDMI-1", {2560, 0, 1920, 1080}, {2560, 0, 1920, 1080}, false};

TEST(X11ScreenSource, ServerPixelsBecomePointsAtTheDesktopsScale) {
    struct Case {
        double ratio;
        Rect frame;
        Rect workArea;
    };
    const Case cases[] = {
        {1.0, {0, 0, 2560, 1600}, {0, 64, 2560, 1536}},
        {2.0, {0, 0, 1280, 800}, {0, 32, 1280, 768}},
        // A scale that is no number, or not above 0, leaves pixels as points.
        {0.0, {0, 0, 2560, 1600}, {0, 64, 2560, 1536}},
        {-2.0, {0, 0, 2560, 1600}, {0, 64, 2560, 1536}},
        {std::numeric_limits<double>::quiet_NaN(), {0, 0, 2560, 1600}, {0, 64, 2560, 1536}},
    };
    for (const auto& c : cases) {
        const ScreenInfo info = screenInfo(kLaptop, c.ratio);
        EXPECT_EQ(info.id, 0x42u);
        EXPECT_EQ(info.frame, c.frame) << c.ratio;
        EXPECT_EQ(info.visibleFrame, c.workArea) << c.ratio;
        EXPECT_TRUE(info.builtIn);
        EXPECT_FALSE(info.notchSize) << "no X11 screen has a camera housing";
    }
}

TEST(X11ScreenSource, KeepsWhatItReadUntilRefreshedAndTellsOnlyOfChanges) {
    FakeScreenReader reader;
    reader.screens = {kLaptop};
    X11ScreenSource source(reader);
    int told = 0;
    source.observe([&] { ++told; });
    ASSERT_EQ(source.screens().size(), 1u);

    reader.screens = {kLaptop, kMonitor};
    EXPECT_EQ(source.screens().size(), 1u) << "read again only when refreshed";
    source.refresh();
    EXPECT_EQ(told, 1);
    ASSERT_EQ(source.screens().size(), 2u);
    EXPECT_EQ(source.screens()[1].frame, (Rect{2560, 0, 1920, 1080}));

    source.refresh();
    EXPECT_EQ(told, 1) << "the same screens again are no change";
    reader.screens = {kMonitor};
    source.refresh();
    EXPECT_EQ(told, 2);
    EXPECT_EQ(source.screens().front().id, 0x43u);
}

TEST(X11ScreenSource, ScreensWithoutAnIdOrAnAreaGetNoNotch) {
    FakeScreenReader reader;
    reader.screens = {{0, "ghost", {0, 0, 800, 600}, {0, 0, 800, 600}, false},
                      {7, "off", {0, 0, 0, 0}, {0, 0, 0, 0}, false},
                      kMonitor};
    X11ScreenSource source(reader);
    ASSERT_EQ(source.screens().size(), 1u);
    EXPECT_EQ(source.screens().front().id, 0x43u);
}

}  // namespace x11_screen_source_test
}  // namespace nimbril
