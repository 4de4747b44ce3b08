#include "app/platform/x11/stacking_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nimbril {
namespace {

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

}  // namespace
}  // namespace nimbril
