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

// The onboarding's dim over the whole screen, the notch and its caption rise together: above the
// highest managed window over any of them, their own windows (placed by us) no bar to it.
TEST(StackingRules, WindowsKeptTogetherRiseAboveTheHighestManagedWindowOverAnyOfThem) {
    constexpr std::uint32_t kScrim = 11, kNotch = 12, kCaption = 13;
    const StackedWindow scrim{kScrim, true, true, {0, 0, 1280, 800}};
    const StackedWindow notch{kNotch, true, true, {500, 0, 280, 40}};
    const StackedWindow caption{kCaption, true, true, {460, 44, 360, 70}};
    const std::vector<std::uint32_t> together{kScrim, kNotch, kCaption};
    // Away from the notch and the caption, over the dim only.
    const StackedWindow aside = managed(1, {1000, 500, 200, 200});
    struct Case {
        std::string name;
        std::vector<StackedWindow> bottomToTop;
        std::optional<std::uint32_t> above;
    };
    const Case cases[] = {
        {"nothing above", {managed(1), scrim, notch, caption}, std::nullopt},
        {"a window opened over them all", {scrim, notch, caption, managed(1, {800, 10, 364, 108})}, 1u},
        {"a window over the dim alone", {scrim, notch, caption, aside}, 1u},
        {"a window over the caption alone", {notch, caption, managed(1, {800, 100, 50, 50})}, 1u},
        {"a window between the dim and the notch", {scrim, aside, notch, caption}, 1u},
        {"the highest of two, either side of the notch", {scrim, managed(1), notch, managed(2), caption}, 2u},
        {"the notch risen alone above it", {scrim, managed(1), notch, caption}, 1u},
        {"above the caption shown last", {managed(1), notch, caption, scrim}, std::nullopt},
        {"another program's menu between stops the rise",
         {scrim, notch, caption, placedByItsProgram(2), aside},
         std::nullopt},
        {"a locker above the window stays above", {scrim, notch, caption, aside, placedByItsProgram(2)}, 1u},
        {"a menu beside them all does not stop it",
         {notch, caption, {2, true, true, {0, 700, 100, 100}}, managed(1, {800, 100, 50, 50})},
         1u},
        {"a window beside the notch and the caption", {notch, caption, managed(1, {0, 500, 200, 200})}, std::nullopt},
        {"an unmapped window", {scrim, notch, caption, {1, false, false, {0, 0, 1280, 800}}}, std::nullopt},
        {"the dim not shown", {{kScrim, true, false, {0, 0, 1280, 800}}, notch, caption, aside}, std::nullopt},
        {"none of them listed", {managed(1), managed(2)}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(windowToRiseAboveTogether(c.bottomToTop, together), c.above) << c.name;
}

// Restacked only when out of order: one just above another, whatever lies unshown between them.
TEST(StackingRules, WindowsAreKeptTogetherWhenNothingShownLiesBetweenThem) {
    const std::vector<std::uint32_t> together{11, 12, 13};
    const auto ours = [](std::uint32_t id) { return StackedWindow{id, true, true, {0, 0, 100, 100}}; };
    const StackedWindow hidden{1, false, false, {0, 0, 1280, 800}};
    struct Case {
        std::string name;
        std::vector<StackedWindow> bottomToTop;
        bool together;
    };
    const Case cases[] = {
        {"in order", {managed(1), ours(11), ours(12), ours(13), managed(2)}, true},
        {"an unshown window between", {ours(11), hidden, ours(12), ours(13)}, true},
        {"a shown window between", {ours(11), ours(12), managed(2), ours(13)}, false},
        {"out of order", {ours(12), ours(11), ours(13)}, false},
        {"the last one missing", {ours(11), ours(12)}, false},
        {"the first one missing", {ours(12), ours(13)}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(keptTogether(c.bottomToTop, together), c.together) << c.name;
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
