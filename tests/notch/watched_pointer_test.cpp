#include "app/notch/watched_pointer.h"

#include "app/notch/reader_fullscreen_spaces.h"
#include "app/platform/x11/fake_fullscreen_reader.h"
#include "app/platform/x11/fake_pointer_watch.h"
#include "app/platform/x11/fake_screen_reader.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace nimbril {
namespace watched_pointer_test {

using testing::FakePointerWatch;

TEST(WatchedPointer, MovesArriveOnceInPointsAtTheDesktopsScale) {
    FakePointerWatch watch;
    WatchedPointer pointer(watch, 2.0);
    std::vector<Point> moves;
    pointer.onMove = [&](Point p) { moves.push_back(p); };
    pointer.onPress = [](int, Point) {};

    watch.moveTo({640, 100});
    watch.moveTo({641, 101});
    EXPECT_EQ(moves, (std::vector<Point>{{320, 50}, {320.5, 50.5}}));
    EXPECT_EQ(pointer.location(), (Point{320.5, 50.5}));
}

TEST(WatchedPointer, TheLeftButtonIsDownBetweenItsPressAndRelease) {
    FakePointerWatch watch;
    WatchedPointer pointer(watch);
    std::vector<std::pair<int, Point>> presses;
    pointer.onMove = [](Point) {};
    pointer.onPress = [&](int button, Point at) { presses.emplace_back(button, at); };
    std::vector<std::pair<int, Point>> releases;
    pointer.onRelease = [&](int button, Point at) { releases.emplace_back(button, at); };
    watch.moveTo({10, 20});

    watch.click(3, true);
    EXPECT_FALSE(pointer.leftButtonPressed()) << "only the left button counts";
    watch.click(3, false);
    watch.click(1, true);
    EXPECT_TRUE(pointer.leftButtonPressed());
    watch.click(1, false);
    EXPECT_FALSE(pointer.leftButtonPressed());
    // Releases are no presses.
    EXPECT_EQ(presses, (std::vector<std::pair<int, Point>>{{3, {10, 20}}, {1, {10, 20}}}));
    EXPECT_EQ(releases, (std::vector<std::pair<int, Point>>{{3, {10, 20}}, {1, {10, 20}}}));
}

TEST(WatchedPointer, WithoutAnAnswerFromTheServerTheLastKnownPlaceStands) {
    FakePointerWatch watch;
    WatchedPointer pointer(watch);
    pointer.onMove = [](Point) {};
    watch.moveTo({300, 40});
    watch.pointer.reset();
    EXPECT_EQ(pointer.location(), (Point{300, 40}));
}

TEST(WatchedPointer, AWatchThatOutlivesItReachesNothing) {
    FakePointerWatch watch;
    int moves = 0;
    {
        WatchedPointer pointer(watch);
        pointer.onMove = [&](Point) { ++moves; };
        watch.moveTo({1, 1});
    }
    watch.moveTo({2, 2});
    watch.click(1, true);
    EXPECT_EQ(moves, 1);
}

TEST(ReaderFullscreenSpaces, AsksAboutTheScreensAsTheyAreNow) {
    testing::FakeScreenReader screens;
    testing::FakeFullscreenReader windows;
    screens.screens = {{5, "HDMI-1", {0, 0, 1920, 1080}, {0, 0, 1920, 1080}, false}};
    windows.marked = {5, 6};
    ReaderFullscreenSpaces spaces(screens, windows);
    EXPECT_EQ(spaces.displays(), (std::set<std::uint32_t>{5}));
    screens.screens.push_back({6, "DP-1", {1920, 0, 1920, 1080}, {1920, 0, 1920, 1080}, false});
    EXPECT_EQ(spaces.displays(), (std::set<std::uint32_t>{5, 6})) << "a screen that came is asked about";
    EXPECT_EQ(screens.reads, 2) << "read afresh on every question";
}

}  // namespace watched_pointer_test
}  // namespace nimbril
