#include "app/platform/x11/desktop_changes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nimbril {
namespace desktop_changes_test {

const PixelRect kLeft{0, 0, 600, 400};
const PixelRect kRight{400, 100, 600, 400};
const PixelRect kMoved{700, 300, 600, 400};

StackedWindow shown(std::uint32_t id, PixelRect frame) { return {id, false, true, frame}; }
StackedWindow hidden(std::uint32_t id, PixelRect frame) { return {id, false, false, frame}; }

TEST(DesktopChanges, AreWhereWindowsCameWentMovedOrChangedPlaces) {
    struct Case {
        std::string name;
        std::vector<StackedWindow> before;
        std::vector<StackedWindow> now;
        std::vector<PixelRect> changed;
    };
    const PixelRect overlap{400, 100, 200, 300};
    const Case cases[] = {
        {"nothing changed", {shown(1, kLeft), shown(2, kRight)}, {shown(1, kLeft), shown(2, kRight)}, {}},
        {"a window came", {shown(1, kLeft)}, {shown(1, kLeft), shown(2, kRight)}, {kRight}},
        {"a window was shown", {shown(1, kLeft), hidden(2, kRight)}, {shown(1, kLeft), shown(2, kRight)}, {kRight}},
        {"a window went", {shown(1, kLeft), shown(2, kRight)}, {shown(1, kLeft)}, {kRight}},
        {"a window was hidden", {shown(2, kRight)}, {hidden(2, kRight)}, {kRight}},
        {"a window moved: where it was and where it is", {shown(2, kRight)}, {shown(2, kMoved)}, {kRight, kMoved}},
        {"two overlapping windows changed places",
         {shown(1, kLeft), shown(2, kRight)},
         {shown(2, kRight), shown(1, kLeft)},
         {overlap}},
        {"two windows apart changed places",
         {shown(1, kLeft), shown(2, kMoved)},
         {shown(2, kMoved), shown(1, kLeft)},
         {}},
        {"a hidden window between them does not count",
         {shown(1, kLeft), hidden(3, kLeft), shown(2, kRight)},
         {shown(1, kLeft), shown(2, kRight), hidden(3, kLeft)},
         {}},
        {"a hidden window changes nothing", {hidden(3, kLeft)}, {hidden(3, kMoved)}, {}},
        {"a window with no area draws nothing", {}, {shown(4, {10, 10, 0, 5})}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(changedAreas(c.before, c.now), c.changed) << c.name;
}

}  // namespace desktop_changes_test
}  // namespace nimbril
