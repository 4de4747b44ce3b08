#include "app/render/components/scroll_router.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace nimbril {
namespace scroll_router_test {

using Phase = ScrollRouter::Phase;

// A scroll area over content with room `room` below the viewport; offsets move like the panel's.
struct Area {
    std::shared_ptr<ScrollRouter::Scroller> scroller = std::make_shared<ScrollRouter::Scroller>();
    double offset = 0;
    double room = 0;

    Area(ScrollRouter::Rect viewport, double room, double offset = 0) : offset(offset), room(room) {
        scroller->viewport = viewport;
        scroller->canScroll = [this](double dy) {
            if (dy > 0) return this->offset > 0.5;
            if (dy < 0) return this->offset < this->room - 0.5;
            return this->room > 0.5;
        };
        scroller->scroll = [this](double dy) { this->offset = std::clamp(this->offset - dy, 0.0, this->room); };
    }
};

ScrollRouter::Event at(double dy, unsigned phase = Phase::None, unsigned momentum = Phase::None) {
    return {1, 50, 50, dy, phase, momentum};
}

struct Nested : ::testing::Test {
    Area outer{{0, 0, 300, 300}, 100};
    Area inner{{20, 20, 100, 100}, 40};
    ScrollRouter router;

    void SetUp() override {
        router.add(outer.scroller);
        router.add(inner.scroller);
    }
};

TEST_F(Nested, AnInnerAreaThatReachesItsEndHoldsTheRestOfTheGesture) {
    router.route(at(-30, Phase::Began));
    router.route(at(-30, Phase::Changed));
    router.route(at(-30, Phase::Ended));
    router.route(at(-30, Phase::None, Phase::Changed));
    router.route(at(-30, Phase::None, Phase::Ended));
    EXPECT_EQ(inner.offset, 40);
    EXPECT_EQ(outer.offset, 0);

    router.route(at(-30, Phase::Began));
    EXPECT_EQ(outer.offset, 30);
}

TEST_F(Nested, AnInnerAreaAtItsEndLeavesTheGestureToTheOuter) {
    inner.offset = 40;
    router.route(at(-20, Phase::Began));
    router.route(at(-20, Phase::Changed));
    EXPECT_EQ(outer.offset, 40);
    EXPECT_EQ(inner.offset, 40);
}

TEST_F(Nested, WhenNothingCanMoveTheInnerAreaTakesTheGestureAndReverses) {
    inner.offset = 40;
    outer.offset = 100;
    router.route(at(-20, Phase::Began));
    router.route(at(15, Phase::Changed));
    EXPECT_EQ(inner.offset, 25);
    EXPECT_EQ(outer.offset, 100);
}

TEST_F(Nested, WheelsWithoutPhasesChooseAfreshEachTime) {
    const double deltas[] = {-30, -30, -30};
    for (double dy : deltas) router.route(at(dy));
    EXPECT_EQ(inner.offset, 40);
    EXPECT_EQ(outer.offset, 30);
}

TEST_F(Nested, LeavingTheLatchedAreaChoosesAmongWhatIsUnderThePointer) {
    router.route(at(-10, Phase::Began));
    router.route({1, 200, 200, -10, Phase::Changed, Phase::None});
    EXPECT_EQ(inner.offset, 10);
    EXPECT_EQ(outer.offset, 10);
}

TEST_F(Nested, ARemovedAreaIsNoLongerLatched) {
    router.route(at(-10, Phase::Began));
    router.remove(inner.scroller);
    router.route(at(-10, Phase::Changed));
    EXPECT_EQ(inner.offset, 10);
    EXPECT_EQ(outer.offset, 10);
}

TEST(ScrollRouterTest, EventsPassOnUnlessANativeAreaIsUnderThePointer) {
    ScrollRouter router;
    Area plain{{0, 0, 100, 100}, 50};
    Area native{{200, 0, 100, 100}, 50};
    native.scroller->isNative = true;
    router.add(plain.scroller);
    router.add(native.scroller);
    struct Case {
        const char* name;
        double x;
        bool passes;
    };
    const Case cases[] = {
        {"over a plain area", 50, true}, {"over a native area", 250, false}, {"over nothing", 150, true}};
    for (const Case& c : cases) EXPECT_EQ(router.route({1, c.x, 50, -10}), c.passes) << c.name;
    EXPECT_EQ(native.offset, 10);
}

TEST(ScrollRouterTest, AreasNeverTakeEventsOfAnotherWindow) {
    ScrollRouter router;
    Area area{{0, 0, 100, 100}, 50};
    area.scroller->window = 7;
    router.add(area.scroller);
    router.route({8, 50, 50, -10});
    EXPECT_EQ(area.offset, 0);
    router.route({7, 50, 50, -10});
    EXPECT_EQ(area.offset, 10);
}

TEST(ScrollRouterTest, EdgesAndEmptyViewports) {
    struct Case {
        const char* name;
        ScrollRouter::Rect rect;
        double x;
        double y;
        bool inside;
    };
    const Case cases[] = {
        {"left top edge", {10, 10, 20, 20}, 10, 10, true},
        {"right edge", {10, 10, 20, 20}, 30, 15, false},
        {"bottom edge", {10, 10, 20, 20}, 15, 30, false},
        {"unmeasured", {}, 0, 0, false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.rect.contains(c.x, c.y), c.inside) << c.name;
}

}  // namespace scroll_router_test
}  // namespace nimbril
