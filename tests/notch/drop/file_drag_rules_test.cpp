#include "app/notch/drop/file_drag_rules.h"

#include <gtest/gtest.h>

#include "app/notch/drop/drop_session.h"
#include "app/platform/clock.h"
#include "app/platform/manual_scheduler.h"

namespace nimbril {
namespace file_drag_rules_test {

// The notch: 200 wide, 32 high, from x 860 at the screen's top.
const Rect kNotch{860, 0, 200, 32};

TEST(FileDragRules, ZoneAndKeepArea) {
    EXPECT_EQ(FileDragRules::dragZone(kNotch, 0), (Rect{796, 0, 328, 58}));
    // A notch below the screen's top still reaches up to it.
    EXPECT_EQ(FileDragRules::dragZone(Rect{860, 10, 200, 32}, 0), (Rect{796, 0, 328, 68}));
    EXPECT_EQ(FileDragRules::keepArea(kNotch), (Rect{832, -28, 256, 88}));
}

TEST(FileDragRules, Moves) {
    using S = FileDragRules::Step;
    struct Case {
        const char* name;
        Point point;
        bool hasFiles;
        bool offering;
        bool running;
        bool pageOrEditorOpen;
        std::optional<Point> press;
        S step;
    };
    const Case cases[] = {
        {"files brought into the zone", {800, 50}, true, false, false, false, Point{400, 600}, S::offer},
        {"no press recorded counts as outside", {960, 10}, true, false, false, false, std::nullopt, S::offer},
        {"just outside the zone's side", {795, 10}, true, false, false, false, Point{400, 600}, S::none},
        {"just below the zone", {960, 59}, true, false, false, false, Point{400, 600}, S::none},
        {"press just under the notch", {960, 10}, true, false, false, false, Point{960, 50}, S::none},
        {"no files", {960, 10}, false, false, false, false, Point{400, 600}, S::none},
        {"a page or the editor open", {960, 10}, true, false, false, true, Point{400, 600}, S::none},
        {"a drop running", {960, 10}, true, false, true, false, Point{400, 600}, S::none},
        {"offering inside the keep area", {1080, 55}, true, true, false, false, Point{400, 600}, S::none},
        {"offering, left the keep area", {1089, 10}, true, true, false, false, Point{400, 600}, S::withdraw},
        {"offering, files gone", {960, 10}, false, true, false, false, Point{400, 600}, S::withdraw},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileDragRules::Facts facts{kNotch, 0, c.point, c.hasFiles, c.offering, c.running, c.pageOrEditorOpen, c.press};
        EXPECT_EQ(FileDragRules::moved(facts), c.step);
    }
}

class PendingDropEndTest : public ::testing::Test {
protected:
    ManualClock clock;
    ManualScheduler scheduler{clock};
    DropSession session{[](std::function<void()> work) { work(); }};
    PendingDropEnd end{scheduler, session};
    int hovers = 0;
    void SetUp() override {
        end.afterEnd = [this] { ++hovers; };
    }
};

TEST_F(PendingDropEndTest, WithdrawsThreeTenthsAfterRelease) {
    session.offer({"/a.png"});
    end.buttonReleased();
    scheduler.advance(0.2);
    end.buttonReleased();  // one pending end: the second release does not push it back
    scheduler.advance(0.09);
    EXPECT_TRUE(session.isOffering());
    EXPECT_EQ(hovers, 0);
    scheduler.advance(0.02);
    EXPECT_FALSE(session.phase());
    EXPECT_FALSE(end.isPending());
    EXPECT_EQ(hovers, 1) << "the hover logic decides once the offer is gone";
}

TEST_F(PendingDropEndTest, LeavesADropThatStartedMeanwhile) {
    session.offer({"/a.png"});
    end.buttonReleased();
    session.setPhase(DropSession::Phase::running);
    scheduler.advance(1);
    EXPECT_TRUE(session.isRunning());
    EXPECT_EQ(hovers, 0) << "a running drop keeps the notch as it is";
}

TEST_F(PendingDropEndTest, NothingPendsWithoutAnOfferAndEndNowIsAtOnce) {
    end.buttonReleased();
    EXPECT_FALSE(end.isPending());
    session.offer({"/a.png"});
    end.buttonReleased();
    end.endNow();
    EXPECT_FALSE(session.phase());
    EXPECT_FALSE(end.isPending());
    EXPECT_EQ(scheduler.pendingCount(), 0u);
    EXPECT_EQ(hovers, 1);
}

}  // namespace file_drag_rules_test
}  // namespace nimbril
