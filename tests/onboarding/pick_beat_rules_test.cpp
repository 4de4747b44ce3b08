#include "app/onboarding/first_run/pick_beat_rules.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace pick_beat_rules_test {

using ID = FirstRunPick::ID;
using namespace pick_beat;

VeskPtr card(const std::string& source, const std::string& id, VeskState state) {
    Vesk vesk;
    vesk.source.id = source;
    vesk.payload.id = id;
    vesk.payload.state = state;
    vesk.payload.content = StatContent{TypedValue::text("1"), {}, {}, {}, {}};
    return std::make_shared<const Vesk>(std::move(vesk));
}

FirstRunPick pickOf(std::vector<std::string> sources) {
    FirstRunPick pick;
    pick.id = ID::weather;
    pick.sources = std::move(sources);
    return pick;
}

struct Placement {
    const char* name;
    NotchLayout layout;
};

NotchLayout inLeftEar(const std::string& key) {
    NotchLayout layout;
    layout.left.push_back(EarItem{key});
    return layout;
}
NotchLayout inRightEar(const std::string& key) {
    NotchLayout layout;
    layout.right.push_back(EarItem{key});
    return layout;
}
NotchLayout inPanel(const std::string& key) {
    NotchLayout layout;
    layout.panel.push_back(PanelItem{key});
    return layout;
}

class PlacedTest : public ::testing::TestWithParam<Placement> {};

TEST_P(PlacedTest, APlacedSourceAnywhereGlancesAtItsFirstCardWithSomethingInIt) {
    const std::vector<VeskPtr> cards{
        card("builtin.timer", "t", VeskState::Running), card("builtin.weather", "empty", VeskState::Empty),
        card("builtin.weather", "first", VeskState::Idle), card("builtin.weather", "second", VeskState::Success)};
    const VeskPtr shown = livePreview(pickOf({"builtin.weather"}), GetParam().layout, cards);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->payload.id, "first");
}

INSTANTIATE_TEST_SUITE_P(Cases, PlacedTest,
                         ::testing::Values(Placement{"left", inLeftEar("builtin.weather")},
                                           Placement{"right", inRightEar("builtin.weather")},
                                           Placement{"panel", inPanel("builtin.weather")}),
                         [](const auto& info) { return std::string(info.param.name); });

struct NoneCase {
    const char* name;
    std::vector<std::string> sources;
    NotchLayout layout;
    std::vector<VeskPtr> cards;
};

class NoGlanceTest : public ::testing::TestWithParam<NoneCase> {};

TEST_P(NoGlanceTest, TheTileShowsThePicksSymbol) {
    const auto& c = GetParam();
    EXPECT_EQ(livePreview(pickOf(c.sources), c.layout, c.cards), nullptr) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoGlanceTest,
    ::testing::Values(
        NoneCase{"noSources", {}, inLeftEar("builtin.weather"), {card("builtin.weather", "a", VeskState::Running)}},
        NoneCase{"notPlaced",
                 {"builtin.weather"},
                 inLeftEar("builtin.timer"),
                 {card("builtin.weather", "a", VeskState::Running)}},
        NoneCase{"onlyEmptyCards",
                 {"builtin.weather"},
                 inPanel("builtin.weather"),
                 {card("builtin.weather", "a", VeskState::Empty), card("builtin.weather", "b", VeskState::Empty)}},
        NoneCase{"noCards", {"builtin.weather"}, inPanel("builtin.weather"), {}},
        NoneCase{"otherSourceOnly",
                 {"builtin.weather"},
                 inPanel("builtin.weather"),
                 {card("builtin.timer", "a", VeskState::Running)}},
        // Only the first source counts: a later one placed with a card does not.
        NoneCase{"secondSourceOnly",
                 {"builtin.weather", "builtin.timer"},
                 inPanel("builtin.timer"),
                 {card("builtin.timer", "a", VeskState::Running)}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PickBeatRulesTest, AFailedOrStaleCardStillGlances) {
    // Only an empty card is left out; a failure is something to see.
    const auto failed = card("builtin.weather", "f", VeskState::Failure);
    EXPECT_EQ(livePreview(pickOf({"builtin.weather"}), inPanel("builtin.weather"), {failed}), failed);
}

TEST(PickBeatRulesTest, TheFooterButtonReadsJustPipUntilSomethingIsChosen) {
    EXPECT_EQ(continueTitle({}), "Just Pip for now");
    EXPECT_EQ(continueTitle({ID::music}), "Continue");
    EXPECT_EQ(continueTitle({ID::music, ID::timer}), "Continue");
}

}  // namespace pick_beat_rules_test
}  // namespace nimbril
