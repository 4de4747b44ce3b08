#include "app/notch/ear_widths.h"

#include <gtest/gtest.h>

#include <cmath>

namespace nimbril {
namespace ear_widths_test {

TEST(EarWidths, DrawnFromTheirContent) {
    struct Case {
        const char* name;
        EarWidths content;
        bool hasPhysicalNotch;
        EarWidths drawn;
    };
    const Case cases[] = {
        {"content rounded up, plus 10 and 12 beside a housing", {10.2, 0}, true, {33, 0}},
        {"content capped at 240", {300, 0}, true, {262, 0}},
        {"no content takes no spacing", {0, 0}, true, {0, 0}},
        {"nearly equal ears drawn equal beside a housing", {100, 130}, true, {152, 152}},
        {"without a housing they stay apart, with 6 inside", {100, 130}, false, {118, 148}},
        {"ears 44 apart are still drawn equal", {100, 144}, true, {166, 166}},
        {"ears 45 apart are not", {100, 145}, true, {122, 167}},
        {"one empty side is never widened", {0, 20}, true, {0, 42}},
        {"a negative or unmeasured side draws nothing", {-5, std::nan("")}, false, {0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.content.drawn(c.hasPhysicalNotch), c.drawn) << c.name;
}

TEST(EarWidths, SmallShrinksOfTheSameChipsAreIgnored) {
    struct Case {
        const char* name;
        double current;
        double measured;
        bool sameSignature;
        double kept;
    };
    const Case cases[] = {
        {"10 narrower, same chips", 100, 90, true, 100},
        {"16 narrower, same chips", 100, 84, true, 100},
        {"20 narrower, same chips", 100, 80, true, 80},
        {"10 narrower, other chips", 100, 90, false, 90},
        {"wider, same chips", 100, 101, true, 101},
        {"the first measurement", 0, 50, false, 50},
        {"every chip gone", 100, 0, false, 0},
        {"an unmeasurable width counts as none", 100, std::nan(""), false, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(earContentAfterMeasurement(c.current, c.measured, c.sameSignature), c.kept) << c.name;
    }
}

}  // namespace ear_widths_test
}  // namespace nimbril
