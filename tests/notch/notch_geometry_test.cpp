#include "app/notch/notch_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace nimbril {
namespace notch_geometry_test {

ScreenInfo notchScreen(double notchWidth, double notchHeight, Rect frame = {0, 0, 3024, 1964}) {
    return {1,
            frame,
            {frame.x, frame.y + notchHeight, frame.width, frame.height - notchHeight},
            Size{notchWidth, notchHeight},
            true};
}

ScreenInfo bareScreen(Rect frame, double topPanel) {
    return {2, frame, {frame.x, frame.y + topPanel, frame.width, frame.height - topPanel}, std::nullopt, false};
}

TEST(NotchGeometry, MeasuresEachKindOfScreen) {
    struct Case {
        const char* name;
        ScreenInfo screen;
        Size notch;
        bool hasPhysicalNotch;
    };
    const Case cases[] = {
        {"a camera housing", notchScreen(185, 32), {185, 32}, true},
        {"a top panel 28 high", bareScreen({0, 0, 1920, 1080}, 28), {0, 28}, false},
        {"no top panel", bareScreen({0, 0, 1920, 1080}, 0), {0, 24}, false},
        {"a work area reaching above the frame", bareScreen({0, 0, 1920, 1080}, -10), {0, 24}, false},
        {"a top panel on a second screen lower down", bareScreen({1920, 300, 1280, 1024}, 40), {0, 40}, false},
    };
    for (const Case& c : cases) {
        const NotchGeometry geometry = NotchGeometry::measuring(c.screen);
        EXPECT_EQ(geometry.screenFrame, c.screen.frame) << c.name;
        EXPECT_EQ(geometry.notchSize, c.notch) << c.name;
        EXPECT_EQ(geometry.hasPhysicalNotch, c.hasPhysicalNotch) << c.name;
    }
}

TEST(NotchGeometry, OpenPanelSize) {
    struct Case {
        const char* name;
        ScreenInfo screen;
        double contentHeight;
        Size size;
    };
    const Case cases[] = {
        {"an ordinary housing", notchScreen(185, 32), 120, {593, 152}},
        {"one point wider takes the housing's width", notchScreen(186, 32), 120, {594, 152}},
        {"a wide housing", notchScreen(300, 38), 120, {708, 158}},
        {"content below the least", notchScreen(185, 32), 20, {593, 92}},
        {"content at the least", notchScreen(185, 32), 60, {593, 92}},
        {"content above the most", notchScreen(185, 32), 1000, {593, 472}},
        {"content not measured", notchScreen(185, 32), std::nan(""), {593, 92}},
        {"no housing: band 32 whatever the panel", bareScreen({0, 0, 1920, 1080}, 24), 440, {593, 472}},
        {"no housing under a 28-point panel", bareScreen({0, 0, 1920, 1080}, 28), 100, {593, 132}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NotchGeometry::measuring(c.screen).expandedSize(c.contentHeight), c.size) << c.name;
    }
}

TEST(NotchGeometry, WindowFrameHangsFromTheScreenTopCentred) {
    struct Case {
        const char* name;
        ScreenInfo screen;
        Rect frame;
    };
    const Case cases[] = {
        // (max(608, 736, 620) + 56) × (max(472, 752) + 28)
        {"a 200-point housing 32 high", notchScreen(200, 32, {0, 0, 3024, 1964}), {1116, 0, 792, 780}},
        {"a Linux screen", bareScreen({0, 0, 1920, 1080}, 24), {622, 0, 676, 780}},
        {"a Linux screen with a top panel", bareScreen({0, 0, 1920, 1080}, 28), {622, 0, 676, 780}},
        {"a second screen to the right", bareScreen({1920, 0, 2560, 1440}, 0), {1920 + 1280 - 338, 0, 676, 780}},
        {"a screen below the primary", bareScreen({0, 1080, 1920, 1080}, 0), {622, 1080, 676, 780}},
        // (max(593, 721, 620) + 56) × (max(478, 758) + 28)
        {"a housing taller than 32", notchScreen(185, 38, {0, 0, 3024, 1964}), {1123.5, 0, 777, 786}},
    };
    for (const Case& c : cases) EXPECT_EQ(NotchGeometry::measuring(c.screen).windowFrame(), c.frame) << c.name;
}

TEST(NotchGeometry, AWindowHoldingAWideShapeGrowsAroundItWithinTheScreen) {
    struct Case {
        const char* name;
        ScreenInfo screen;
        double holding;
        Rect frame;
    };
    const Case cases[] = {
        // The usual frame of a bare screen is 676 wide.
        {"a 1280-point screen", bareScreen({0, 0, 1280, 800}, 0), 812, {234, 0, 812, 780}},
        {"narrower than the usual frame", bareScreen({0, 0, 1280, 800}, 0), 600, {302, 0, 676, 780}},
        {"a second screen to the right", bareScreen({1280, 0, 1512, 982}, 0), 812, {1280 + 756 - 406, 0, 812, 780}},
        {"a housing's wider usual frame", notchScreen(200, 32, {0, 0, 3024, 1964}), 780, {1116, 0, 792, 780}},
        {"no wider than the screen", bareScreen({0, 0, 720, 480}, 0), 812, {0, 0, 720, 780}},
        {"a screen narrower than the usual frame", bareScreen({0, 0, 640, 480}, 0), 812, {0, 0, 640, 780}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NotchGeometry::measuring(c.screen).windowFrame(c.holding), c.frame) << c.name;
    }
}

}  // namespace notch_geometry_test
}  // namespace nimbril
