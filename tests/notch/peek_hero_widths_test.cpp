#include "app/notch/peek/peek_hero_widths.h"

#include <gtest/gtest.h>

#include <limits>

namespace nimbril {
namespace peek_hero_widths_test {

using PeekHeroWidths::Parts;
using PeekHeroWidths::Widths;

TEST(PeekHeroWidthsTest, TheTextGivesWayFirstThenTheFigureTheButtonsLast) {
    struct Case {
        const char* name;
        double width;
        Parts parts;
        Widths widths;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"text alone takes the row", 400, {}, {0, 400, 0, 0}},
        {"room for all", 500, {100, true, 0, 0, 150}, {100, 500 - 32 - 100 - 150, 0, 150}},
        // 300 - 32 = 268: the buttons keep 150, the figure 118 of its 200, the text nothing.
        {"the figure shrinks before the buttons", 300, {200, true, 0, 0, 150}, {118, 0, 0, 150}},
        {"the buttons shrink last", 100, {200, true, 0, 0, 150}, {0, 0, 0, 68}},
        {"a mark keeps its size before the buttons", 100, {30, false, 0, 0, 150}, {30, 0, 0, 38}},
        // 500 - 32 - 150 = 318 shared evenly: the trailing part wants 96.
        {"the trailing part takes what it wants", 500, {0, false, 96, 96, 150}, {0, 222, 96, 150}},
        {"an aside shares evenly with the text", 200, {0, false, 130, 0, 0}, {0, 92, 92, 0}},
        {"an aside takes no more than it wants", 400, {0, false, 130, 0, 0}, {0, 254, 130, 0}},
        {"a sparkline keeps its width", 200, {0, false, 96, 96, 0}, {0, 88, 96, 0}},
        {"nothing is negative", 10, {50, true, 96, 96, 80}, {0, 0, 0, 0}},
        {"bad widths count as nothing", nan, {nan, true, -5, nan, nan}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const Widths w = PeekHeroWidths::share(c.width, c.parts);
        EXPECT_EQ(w, c.widths) << c.name << ": lead " << w.lead << ", column " << w.column << ", trailing "
                               << w.trailing << ", buttons " << w.buttons;
    }
}

}  // namespace peek_hero_widths_test
}  // namespace nimbril
