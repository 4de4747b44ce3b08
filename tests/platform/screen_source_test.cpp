#include "app/platform/screens/screen_source.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace screen_source_test {

// A 1920 × 1080 primary screen, a 1280 × 1024 screen to its right and a 1920 × 1080 screen
// below it; y grows downward.
const std::vector<Rect> kFrames{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}, {0, 1080, 1920, 1080}};

TEST(ScreenIndexContaining, FindsTheScreenUnderThePointer) {
    struct Case {
        const char* name;
        Point point;
        std::optional<std::size_t> index;
    };
    const Case cases[] = {
        {"inside the primary screen", {100, 100}, 0},
        {"on the left edge of the right screen", {1920, 100}, 1},
        {"the lower screen's top row belongs to the lower screen", {100, 1080}, 2},
        {"the upper screen's last row", {100, 1079}, 0},
        {"just above the shared edge", {100, 1079.5}, 0},
        {"just below the shared edge", {100, 1080.5}, 2},
        {"on the desktop's top edge", {500, 0}, 0},
        {"on the desktop's bottom edge, found by counting every edge inside", {500, 2160}, 2},
        {"on the right edge of the right screen", {3200, 500}, 1},
        {"the top-left corner of the desktop", {0, 0}, 0},
        {"outside every screen", {5000, 5000}, std::nullopt},
        {"in the gap right of the lower screen", {2500, 1500}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(screenIndexContaining(c.point, kFrames), c.index) << c.name;
}

TEST(ScreenIndexContaining, NoScreensHoldNothing) { EXPECT_EQ(screenIndexContaining({0, 0}, {}), std::nullopt); }

TEST(FakeScreenSource, TellsOnlyOfRealChanges) {
    const ScreenInfo screen{7, {0, 0, 1920, 1080}, {0, 28, 1920, 1052}, std::nullopt, true};
    FakeScreenSource source({screen});
    int changes = 0;
    source.observe([&] { ++changes; });
    source.set({screen});
    EXPECT_EQ(changes, 0);
    ScreenInfo moved = screen;
    moved.frame.x = 100;
    source.set({screen, moved});
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(source.screens().size(), 2u);
}

}  // namespace screen_source_test
}  // namespace nimbril
