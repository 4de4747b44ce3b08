#include "app/platform/x11/stacking_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nimbril {
namespace stacking_rules_test {

constexpr std::uint32_t kOurs = 10;
const PixelRect kFrame{300, 0, 680, 780};

StackedWindow managed(std::uint32_t id, PixelRect frame = {0, 0, 1280, 800}) { return {id, false, true, frame}; }
StackedWindow placedByItsProgram(std::uint32_t id) { return {id, true, true, {0, 0, 1280, 800}}; }
StackedWindow ours() { return {kOurs, true, true, kFrame}; }

TEST(StackingRules, RisesJustAboveTheHighestManagedWindowOverItsFrame) {
    struct Case {
        std::string name;
        std::vector<StackedWindow> bottomToTop;
        std::optional<std::uint32_t> above;
    };
    const Case cases[] = {
        {"nothing above", {managed(1), ours()}, std::nullopt},
        {"a window below only", {managed(1), ours(), placedByItsProgram(2)}, std::nullopt},
        {"one managed window above", {ours(), managed(1)}, 1u},
        {"the highest of two", {ours(), managed(1), managed(2)}, 2u},
        {"a locker above the managed window stays above", {ours(), managed(1), placedByItsProgram(2)}, 1u},
        {"a locker between stops the rise", {ours(), placedByItsProgram(2), managed(1)}, std::nullopt},
        {"a menu beside the frame does not", {ours(), {2, true, true, {0, 700, 100, 100}}, managed(1)}, 1u},
        {"a screen locker alone", {ours(), placedByItsProgram(2)}, std::nullopt},
        {"a managed window beside the frame", {ours(), managed(1, {0, 0, 200, 200})}, std::nullopt},
        {"a managed window touching the frame's edge", {ours(), managed(1, {0, 0, 300, 800})}, std::nullopt},
        {"a managed window over one pixel of the frame", {ours(), managed(1, {0, 0, 301, 1})}, 1u},
        {"an unmapped window", {ours(), {1, false, false, {0, 0, 1280, 800}}}, std::nullopt},
        {"ours is not listed", {managed(1), managed(2)}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(windowToRiseAbove(c.bottomToTop, kOurs, kFrame), c.above) << c.name;
}

TEST(StackingRules, OurWindowsGoJustBelowTheLowestWindowCoveringAWholeScreen) {
    const std::vector<PixelRect> screens{{0, 0, 2560, 800}, {0, 0, 1280, 800}, {1280, 0, 1280, 800}};
    const std::vector<std::uint32_t> own{kOurs, 11};
    struct Case {
        std::string name;
        std::vector<StackedWindow> bottomToTop;
        std::optional<std::uint32_t> below;
    };
    const Case cases[] = {
        {"nothing covers", {managed(1), ours()}, std::nullopt},
        {"a locker over everything", {managed(1), ours(), {2, true, true, {0, 0, 2560, 800}}}, 2u},
        {"a locker over one screen", {ours(), {2, true, true, {1280, 0, 1280, 800}}}, 2u},
        {"a locker larger than the screen", {ours(), {2, true, true, {-10, -10, 1300, 820}}}, 2u},
        {"the lowest of two covers",
         {{3, true, true, {0, 0, 2560, 800}}, ours(), {2, true, true, {0, 0, 1280, 800}}},
         3u},
        {"a menu over part of a screen", {ours(), {2, true, true, {0, 0, 1280, 799}}}, std::nullopt},
        {"a managed window as big as the screen", {ours(), managed(1)}, std::nullopt},
        {"an unmapped locker", {ours(), {2, true, false, {0, 0, 2560, 800}}}, std::nullopt},
        {"our own scrim over the screen", {{11, true, true, {0, 0, 1280, 800}}, ours()}, std::nullopt},
        {"nothing at all", {}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(lowestScreenCover(c.bottomToTop, own, screens), c.below) << c.name;
    EXPECT_EQ(lowestScreenCover({{2, true, true, {0, 0, 1280, 800}}}, own, {{0, 0, 0, 0}}), std::nullopt)
        << "an empty screen is covered by nothing";
}

// The caption under the notch stands on a card of its own where another window lies under it.
TEST(StackingRules, AWindowBeneathIsOneShownBelowItOverTheAreaButNotTheDesktopsOwn) {
    const std::vector<PixelRect> screens{{0, 0, 1280, 800}};
    const PixelRect area{460, 44, 360, 70};
    constexpr std::uint32_t kScrim = 11;
    const StackedWindow scrim{kScrim, true, true, {0, 0, 1280, 800}};
    const StackedWindow caption{kOurs, true, true, area};
    struct Case {
        std::string name;
        std::vector<StackedWindow> bottomToTop;
        bool beneath;
    };
    const Case cases[] = {
        {"nothing but the scrim", {scrim, caption}, false},
        {"a window under the caption", {managed(1, {200, 60, 800, 500}), scrim, caption}, true},
        {"a window under one pixel of it", {managed(1, {0, 0, 461, 45}), scrim, caption}, true},
        {"a window touching its edge", {managed(1, {0, 0, 460, 800}), scrim, caption}, false},
        {"a window beside it", {managed(1, {0, 200, 1280, 600}), scrim, caption}, false},
        {"a window above it covers it", {scrim, caption, managed(1, {200, 60, 800, 500})}, false},
        {"an unmapped window", {{1, false, false, {200, 60, 800, 500}}, scrim, caption}, false},
        {"the desktop's own window", {managed(1), scrim, caption}, false},
        {"a window over the desktop's own", {managed(1), managed(2, {400, 0, 400, 300}), scrim, caption}, true},
        {"a window as big as the screen over another", {managed(2, {0, 700, 100, 100}), managed(1), caption}, true},
        {"the caption not shown yet", {managed(1, {200, 60, 800, 500}), scrim, {kOurs, true, false, area}}, true},
        {"the caption not listed", {managed(1, {200, 60, 800, 500})}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(windowBeneath(c.bottomToTop, kOurs, area, {kScrim}, screens), c.beneath) << c.name;
}

}  // namespace stacking_rules_test
}  // namespace nimbril
