#include "app/platform/x11/fullscreen_coverage.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace fullscreen_coverage_test {

const std::vector<X11Screen> screens = {
    {101, "eDP-1", {0, 0, 1920, 1080}, {0, 0, 1920, 1080}, true},
    {102, "HDMI-1", {1920, 0, 1280, 1024}, {1920, 0, 1280, 1024}, false},
};

TEST(FullscreenCoverage, AFullScreenWindowOnTheShowingDesktopCoversTheScreensUnderIt) {
    struct Case {
        const char* what;
        std::vector<TopLevelWindow> windows;
        std::optional<std::uint32_t> currentDesktop;
        std::set<std::uint32_t> expected;
    };
    const Case cases[] = {
        {"nothing", {}, 0, {}},
        {"on the first screen", {{{0, 0, 1920, 1080}, true, 0}}, 0, {101}},
        {"on the second screen", {{{1920, 0, 1280, 1024}, true, 0}}, 0, {102}},
        {"across both", {{{0, 0, 3200, 1080}, true, 0}}, 0, {101, 102}},
        {"not full screen", {{{0, 0, 1920, 1080}, false, 0}}, 0, {}},
        {"smaller than the screen", {{{0, 0, 1920, 1000}, true, 0}}, 0, {}},
        {"on another desktop", {{{0, 0, 1920, 1080}, true, 1}}, 0, {}},
        {"on every desktop", {{{0, 0, 1920, 1080}, true, allDesktops}}, 3, {101}},
        {"no desktop hint", {{{0, 0, 1920, 1080}, true, std::nullopt}}, 2, {101}},
        {"no window manager desktops", {{{1920, 0, 1280, 1024}, true, 4}}, std::nullopt, {102}},
    };
    for (const auto& c : cases) EXPECT_EQ(coveredScreens(c.windows, c.currentDesktop, screens), c.expected) << c.what;
}

}  // namespace fullscreen_coverage_test
}  // namespace nimbril
