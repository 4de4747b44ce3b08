#include "app/platform/x11/screen_rules.h"

#include <gtest/gtest.h>

#include <set>

namespace nimbril {
namespace screen_rules_test {

TEST(ScreenRules, BuiltInPanelsByConnectorName) {
    struct Case {
        const char* name;
        bool builtIn;
    };
    const Case cases[] = {
        {"eDP-1", true}, {"eDP1", true},    {"LVDS-1", true}, {"LVDS1", true},   {"DSI-1", true},
        {"edp-2", true}, {"HDMI-1", false}, {"DP-1", false},  {"VGA-0", false},  {"screen", false},
        {"", false},     {"eD", false},     {"LVD", false},   {"XDSI-1", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isBuiltInOutput(c.name), c.builtIn) << c.name;
}

TEST(ScreenRules, XineramaIdsAreNonZeroStableAndApartFromResourceIds) {
    std::set<std::uint32_t> seen;
    for (std::size_t index = 0; index < 16; ++index) {
        const auto id = xineramaScreenId(index);
        EXPECT_NE(id, 0u);
        EXPECT_EQ(id, xineramaScreenId(index));
        // X resource ids use 29 bits: an output id never has the top three set.
        EXPECT_EQ(id & 0xE0000000u, 0xE0000000u);
        EXPECT_TRUE(seen.insert(id).second) << index;
    }
}

TEST(ScreenRules, MonitorsWithoutAnOutputHaveIdsApartFromEveryOther) {
    EXPECT_EQ(virtualMonitorId(0), 0u) << "no name, no monitor";
    for (const std::uint32_t atom : {1u, 300u, 0x1FFFFFFFu}) {
        const auto id = virtualMonitorId(atom);
        EXPECT_NE(id, 0u);
        EXPECT_EQ(id & 0xE0000000u, 0xC0000000u) << "neither a resource id nor a Xinerama id";
    }
    EXPECT_NE(virtualMonitorId(300), virtualMonitorId(301));
}

TEST(ScreenRules, MirroredScreensCountOnce) {
    const X11Screen panel{0x41, "eDP-1", {0, 0, 1920, 1080}, {}, true};
    const X11Screen projector{0x42, "HDMI-1", {0, 0, 1920, 1080}, {}, false};
    const X11Screen beside{0x43, "DP-1", {1920, 0, 2560, 1440}, {}, false};
    const X11Screen smaller{0x44, "DP-2", {0, 0, 1280, 720}, {}, false};
    EXPECT_EQ(withoutMirrors({panel, projector, beside}), (std::vector<X11Screen>{panel, beside}));
    EXPECT_EQ(withoutMirrors({beside, projector, panel}), (std::vector<X11Screen>{beside, projector}));
    EXPECT_EQ(withoutMirrors({panel, smaller}), (std::vector<X11Screen>{panel, smaller}));
    EXPECT_TRUE(withoutMirrors({}).empty());
}

TEST(ScreenRules, WorkAreaIsThePartOfTheDesktopsOnTheScreen) {
    const PixelRect left{0, 0, 1920, 1080};
    const PixelRect right{1920, 0, 1280, 1024};
    struct Case {
        PixelRect frame;
        std::optional<PixelRect> desktop;
        PixelRect expected;
    };
    const Case cases[] = {
        {left, std::nullopt, left},
        {left, PixelRect{0, 32, 3200, 1048}, {0, 32, 1920, 1048}},
        {right, PixelRect{0, 32, 3200, 1048}, {1920, 32, 1280, 992}},
        // A dock on the left of the first screen only.
        {left, PixelRect{64, 0, 3136, 1080}, {64, 0, 1856, 1080}},
        // Misses the screen, or empty: the frame.
        {right, PixelRect{0, 0, 1920, 1080}, right},
        {left, PixelRect{0, 0, 0, 0}, left},
    };
    for (const auto& c : cases) {
        const auto area = workAreaWithin(c.frame, c.desktop);
        EXPECT_EQ(area, c.expected) << area.x << "," << area.y << " " << area.width << "x" << area.height;
    }
}

}  // namespace screen_rules_test
}  // namespace nimbril
