#include "app/render/components/panel_row_rules.h"

#include <gtest/gtest.h>

#include "app/platform/manual_scheduler.h"
#include "app/render/components/row_rest.h"
#include "tests/render/card_fixtures.h"

namespace nimbril::testing {
namespace panel_row_rules_test {

TEST(PanelRowRulesTest, AClickOpensTheLinkOfARowTheDetailOfATileAndTheAppsOwnCardsAlways) {
    struct Case {
        const char* name;
        const char* sourceID;
        bool hasURL;
        bool isTile;
        RowClick click;
    };
    const Case cases[] = {
        {"row with a link", "webhook", true, false, RowClick::Open},
        {"tile with a link", "webhook", true, true, RowClick::Detail},
        {"row without a link", "webhook", false, false, RowClick::Detail},
        {"app's own row without a link", "nimbril", false, false, RowClick::Open},
        {"app's own tile", "nimbril", false, true, RowClick::Open},
    };
    for (const Case& c : cases) {
        Vesk vesk = card({});
        vesk.source.id = c.sourceID;
        if (c.hasURL) vesk.payload.url = "https://example.com/build";
        EXPECT_EQ(rowClick(vesk, c.isTile), c.click) << c.name;
    }
}

TEST(PanelRowRulesTest, ThePrimaryActionIsQuietOnlyWhenNothingAsksForIt) {
    struct Case {
        const char* name;
        VeskState state;
        bool acknowledged;
        bool loud;
        bool rested;
        bool quiet;
    };
    const Case cases[] = {
        {"running, not looked at", VeskState::Running, false, false, false, true},
        {"running, rested or selected", VeskState::Running, false, false, true, false},
        {"attention not seen", VeskState::Attention, false, false, false, false},
        {"attention seen", VeskState::Attention, true, false, false, true},
        {"failure seen but still loud", VeskState::Failure, true, true, false, false},
        {"failure seen and quiet again", VeskState::Failure, true, false, false, true},
        {"failure not seen", VeskState::Failure, false, false, false, false},
        {"stalled seen and quiet", VeskState::Stalled, true, false, false, true},
        {"stalled seen, rested", VeskState::Stalled, true, false, true, false},
        {"success", VeskState::Success, false, false, false, true},
    };
    for (const Case& c : cases) {
        Vesk vesk = card({.state = c.state, .acknowledged = c.acknowledged});
        if (c.loud) vesk.loudUntil = 1736330500;
        EXPECT_EQ(rowQuietsPrimary(vesk, c.rested), c.quiet) << c.name;
    }
}

struct RowRestTest : ::testing::Test {
    ManualClock clock{1000};
    ManualScheduler scheduler{clock};
    RowRest rest{scheduler};
    int changes = 0;

    void SetUp() override {
        rest.changed = [this] { ++changes; };
    }
};

TEST_F(RowRestTest, ThePointerRestsAfterAQuarterSecond) {
    rest.setHovering(true);
    EXPECT_TRUE(rest.isHovering());
    EXPECT_FALSE(rest.isResting());
    scheduler.advance(0.24);
    EXPECT_FALSE(rest.isResting());
    scheduler.advance(0.01);
    EXPECT_TRUE(rest.isResting());
    EXPECT_EQ(changes, 2);
    rest.setHovering(false);
    EXPECT_FALSE(rest.isHovering());
    EXPECT_FALSE(rest.isResting());
}

TEST_F(RowRestTest, AQuickCrossingNeverRestsNorDoesALateWaitOfAnEarlierVisit) {
    rest.setHovering(true);
    scheduler.advance(0.2);
    rest.setHovering(false);
    scheduler.advance(1);
    EXPECT_FALSE(rest.isResting());
    rest.setHovering(true);
    scheduler.advance(0.1);
    // The first visit's wait would have ended here.
    EXPECT_FALSE(rest.isResting());
    scheduler.advance(0.15);
    EXPECT_TRUE(rest.isResting());
}

}  // namespace panel_row_rules_test
}  // namespace nimbril::testing
