// The score layout's rules: the leading number of a score, the emphasized side, the sides'
// codes, the meta line, the row's detail and buttons, the spoken label and the transition.
#include <gtest/gtest.h>

#include "app/render/layouts/expanded/expanded_row.h"
#include "app/render/layouts/score/score_look.h"
#include "tests/render/layouts/layout_cards.h"

namespace nimbril::testing {
namespace score_look_test {

using S = VeskState;

TEST(ScoreLookTest, TheLeadingNumberOfAScore) {
    struct Case {
        const char* score;
        std::optional<double> number;
    };
    const Case cases[] = {
        {"245/3", 245},
        {"7-1", 7},
        {"10 (4)", 10},
        {".5", 0.5},
        {"W", std::nullopt},
        {"-3", std::nullopt},
        {"1.2.3", std::nullopt},
        {".", std::nullopt},
        {"", std::nullopt},
        // Numerals of other scripts and fractions are numeric but do not convert.
        {"\xD9\xA3", std::nullopt},
        {"5\xC2\xBD", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(leadingNumber(side("A", c.score)), c.number) << c.score;
}

TEST(ScoreLookTest, TheEmphasizedSide) {
    struct Case {
        const char* name;
        std::vector<ScoreSide> sides;
        std::optional<std::size_t> emphasized;
    };
    const Case cases[] = {
        {"3 and 1", {side("Home", "3"), side("Away", "1")}, 0},
        {"2 and 2", {side("Home", "2"), side("Away", "2")}, std::nullopt},
        {"3 and W", {side("Home", "3"), side("Away", "W")}, std::nullopt},
        {"one inactive", {side("Home", "9"), side("Away", "1", false)}, std::nullopt},
        {"two active", {side("Home", "1", true), side("Away", "9", true)}, 0},
        {"the active one", {side("Home", "9"), side("Away", "1", true)}, 1},
        {"1, 2 and 5", {side("A", "1"), side("B", "2"), side("C", "5")}, 2},
        {"no sides", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        const ScoreContent content{c.sides};
        const auto emphasized = emphasizedSide(content);
        ASSERT_EQ(emphasized.has_value(), c.emphasized.has_value()) << c.name;
        if (c.emphasized) {
            EXPECT_EQ(*emphasized, c.sides[*c.emphasized]) << c.name;
        }
    }
}

TEST(ScoreLookTest, SidesBesideTheLeaderAreDimmedUnlessTheCardIs) {
    const ScoreContent oneLeads{{side("Home", "3"), side("Away", "1")}};
    EXPECT_EQ(sideOpacity(oneLeads, oneLeads.sides[0], false), 1);
    EXPECT_EQ(sideOpacity(oneLeads, oneLeads.sides[1], false), 0.55);
    EXPECT_EQ(sideOpacity(oneLeads, oneLeads.sides[1], true), 1);
    const ScoreContent thirdLeads{{side("A", "1"), side("B", "2"), side("C", "5")}};
    EXPECT_EQ(sideOpacity(thirdLeads, thirdLeads.sides[0], false), 0.55);
    EXPECT_EQ(sideOpacity(thirdLeads, thirdLeads.sides[1], false), 0.55);
    const ScoreContent tie{{side("Home", "2"), side("Away", "2")}};
    EXPECT_EQ(sideOpacity(tie, tie.sides[1], false), 1);
}

TEST(ScoreLookTest, CodesOfTheGlanceAndTheRow) {
    struct Case {
        ScoreSide side;
        std::string glance;
        std::string row;
    };
    const Case cases[] = {
        {side("Lions", "1"), "LIO", "LIO"},
        {side("Home", "1", std::nullopt, "HOMES"), "HOME", "HOM"},
        {side("Home", "1", std::nullopt, "hm"), "hm", "hm"},
        // "ß" upper-cases to "SS": the name's code grows to four, which the row cuts to three.
        {side("\xC3\x9F"
              "ab",
              "1"),
         "SSAB", "SSA"},
        // A flag is one character of two scalars.
        {side("Away", "1", std::nullopt,
              "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7"
              "FRA"),
         "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7"
         "FRA",
         "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7"
         "FR"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(glanceCode(c.side), c.glance) << c.side.name;
        EXPECT_EQ(rowCode(c.side), c.row) << c.side.name;
    }
}

TEST(ScoreLookTest, TheMetaLineAndTheGlancesTime) {
    struct Case {
        std::optional<std::string> period;
        std::optional<std::string> clock;
        std::optional<std::string> meta;
        std::optional<std::string> time;
    };
    const Case cases[] = {
        {"Q4", "2:31", "Q4 \xC2\xB7 2:31", "2:31"},
        {"Q4", std::nullopt, "Q4", "Q4"},
        {std::nullopt, "2:31", "2:31", "2:31"},
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        ScoreContent content;
        content.period = c.period;
        content.clock = c.clock;
        EXPECT_EQ(scoreMetaLine(content), c.meta);
        EXPECT_EQ(scoreTimeText(content, false), c.time);
        EXPECT_EQ(scoreTimeText(content, true), std::nullopt);
    }
}

TEST(ScoreLookTest, TheRowDetailPrefersTheSubtitleThenTheEvent) {
    ScoreContent content;
    content.period = "Q4";
    Vesk vesk = layoutCard(content);
    EXPECT_EQ(scoreRowDetail(vesk.payload, content), "Q4");
    content.event = "Goal!";
    EXPECT_EQ(scoreRowDetail(vesk.payload, content), "Goal!");
    vesk.payload.subtitle = "Week 3";
    EXPECT_EQ(scoreRowDetail(vesk.payload, content), "Week 3");
}

TEST(ScoreLookTest, ButtonsTakeTheTrailingPlaceOnlyOnHoverAndNeverInAttention) {
    Vesk vesk = layoutCard(ScoreContent{});
    vesk.payload.actions = {button("follow")};
    EXPECT_TRUE(scoreShowsActionsInTrailing(vesk, true, true));
    EXPECT_FALSE(scoreShowsActionsInTrailing(vesk, true, false));
    EXPECT_FALSE(scoreShowsActionsInTrailing(vesk, false, true));
    vesk.payload.state = S::Attention;
    EXPECT_FALSE(scoreShowsActionsInTrailing(vesk, true, true));
    EXPECT_TRUE(showsAttentionBar(vesk));
}

TEST(ScoreLookTest, AccessibilityLabels) {
    const double now = 1781000000;
    ScoreContent game{{side("Home", "2"), side("Away", "1", true)}, "Q4", "2:31", std::nullopt};
    ScoreContent withEvent = game;
    withEvent.event = "Touchdown";
    struct Case {
        const char* name;
        ScoreContent content;
        VeskState state;
        double age;
        std::string label;
    };
    const Case cases[] = {
        {"final", game, S::Running, 0, "Final, Home 2, Away 1, active, Q4 \xC2\xB7 2:31, running"},
        {"an event", withEvent, S::Running, 0, "Final, Home 2, Away 1, active, Q4 \xC2\xB7 2:31, Touchdown, running"},
        {"stale", withEvent, S::Stale, 10, "Final, Home 2, Away 1, active, updated just now, Touchdown, out of date"},
        {"no sides", ScoreContent{}, S::Idle, 0, "Final, idle"},
    };
    for (const Case& c : cases) {
        Vesk vesk = layoutCard(c.content, c.state, "Final");
        vesk.receivedAt = now - c.age;
        EXPECT_EQ(scoreAccessibilityLabel(vesk, c.content, now), c.label) << c.name;
    }
}

TEST(ScoreLookTest, NumbersRollAndOtherScoresCrossFade) {
    EXPECT_EQ(scoreTransition("3", false), ScoreTransition::Numeric);
    EXPECT_EQ(scoreTransition("246/3", false), ScoreTransition::Opacity);
    EXPECT_EQ(scoreTransition("3", true), ScoreTransition::Opacity);
}

}  // namespace score_look_test
}  // namespace nimbril::testing
