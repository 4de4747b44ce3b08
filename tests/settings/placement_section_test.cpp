#include <gtest/gtest.h>

#include "app/settings/support/placement_section.h"

namespace nimbril {
namespace placement_section_test {

namespace PS = PlacementSection;
const std::string kID = "builtin.github";

TEST(PlacementSection, AnUnplacedSourceShowsNothingSet) {
    const PS::State state = PS::read(NotchLayout{}, kID);
    EXPECT_EQ(state, (PS::State{false, std::nullopt, std::nullopt, std::nullopt, std::nullopt, true, 0}));
}

TEST(PlacementSection, ThePanelEntryTakesTheDefaultSizeElseARow) {
    struct Case {
        std::optional<DefaultPlacement> placement;
        PanelSize size;
    };
    const Case cases[] = {{std::nullopt, PanelSize::Row},
                          {DefaultPlacement{std::nullopt, EarRule::Always, PanelSize::Tile}, PanelSize::Tile}};
    for (const Case& c : cases) {
        NotchLayout layout;
        layout.panel.push_back({"builtin.clock"});
        layout = PS::withPanel(layout, kID, true, c.placement);
        ASSERT_EQ(layout.panel.size(), 2u);
        EXPECT_EQ(layout.panel.back().key, kID);
        EXPECT_EQ(layout.panel.back().size, c.size);
        EXPECT_EQ(PS::read(layout, kID).panelSize, c.size);
    }
}

TEST(PlacementSection, TurningThePanelOffKeepsSingleCards) {
    NotchLayout layout;
    layout.panel = {{kID}, {kID + "/pr-1"}, {"builtin.clock"}};
    layout = PS::withPanel(layout, kID, false, std::nullopt);
    ASSERT_EQ(layout.panel.size(), 2u);
    EXPECT_EQ(layout.panel[0].key, kID + "/pr-1");
    EXPECT_EQ(PS::separateItemsLine(PS::read(layout, kID).separateItems),
              "One of its items is also placed on its own. Arrange it in the notch.");
}

TEST(PlacementSection, AFirstEarItemTakesTheDefaultRuleAndAMoveKeepsRuleAndStyle) {
    struct Case {
        std::optional<DefaultPlacement> placement;
        EarRule rule;
    };
    const Case cases[] = {{std::nullopt, EarRule::WhenActive},
                          {DefaultPlacement{LayoutSide::Right, EarRule::Alerts, PanelSize::Row}, EarRule::Alerts}};
    for (const Case& c : cases) {
        NotchLayout layout;
        layout.left.push_back({"builtin.clock"});
        layout = PS::withEar(layout, kID, LayoutSide::Left, c.placement);
        ASSERT_EQ(layout.left.size(), 2u);
        EXPECT_EQ(layout.left.back(), (EarItem{kID, c.rule, ChipStyle::IconAndValue}));
        layout = PS::withStyle(layout, kID, ChipStyle::Icon);
        layout = PS::withEar(layout, kID, LayoutSide::Right, DefaultPlacement{});
        EXPECT_EQ(layout.left.size(), 1u);
        ASSERT_EQ(layout.right.size(), 1u);
        EXPECT_EQ(layout.right.back(), (EarItem{kID, c.rule, ChipStyle::Icon}));
        layout = PS::withEar(layout, kID, std::nullopt, c.placement);
        EXPECT_TRUE(layout.right.empty());
        const PS::State state = PS::read(layout, kID);
        EXPECT_FALSE(state.ear);
        EXPECT_FALSE(state.rule);
    }
}

TEST(PlacementSection, RuleAndStyleApplyToBothEarsAndTheLeftIsRead) {
    NotchLayout layout;
    layout.left = {{kID, EarRule::Always, ChipStyle::Value}};
    layout.right = {{kID, EarRule::Alerts, ChipStyle::Icon}};
    EXPECT_EQ(PS::read(layout, kID).ear, LayoutSide::Left);
    EXPECT_EQ(PS::read(layout, kID).style, ChipStyle::Value);
    layout = PS::withRule(layout, kID, EarRule::WhenActive);
    layout = PS::withStyle(layout, kID, ChipStyle::LabelAndValue);
    EXPECT_EQ(layout.left[0], (EarItem{kID, EarRule::WhenActive, ChipStyle::LabelAndValue}));
    EXPECT_EQ(layout.right[0], (EarItem{kID, EarRule::WhenActive, ChipStyle::LabelAndValue}));
    EXPECT_EQ(PS::ruleMeaning(EarRule::WhenActive), "In the notch while something\u2019s happening.");
}

TEST(PlacementSection, ThePeekToggleDropsAnEmptyEntryOnly) {
    NotchLayout layout = PS::withPeeks(NotchLayout{}, kID, false);
    EXPECT_EQ(layout.appearance.at(kID), (VeskAppearance{std::nullopt, std::nullopt, false}));
    EXPECT_FALSE(PS::read(layout, kID).peeks);
    layout = PS::withPeeks(layout, kID, true);
    EXPECT_FALSE(layout.appearance.contains(kID));
    layout.appearance[kID] = VeskAppearance{std::nullopt, "Mine", false};
    layout = PS::withPeeks(layout, kID, true);
    EXPECT_EQ(layout.appearance.at(kID), (VeskAppearance{std::nullopt, "Mine", true}));
}

TEST(PlacementSection, SeparateItemsLineByCount) {
    NotchLayout layout;
    layout.left = {{kID + "/a"}};
    layout.panel = {{kID + "/b"}, {kID + "/c"}};
    EXPECT_EQ(PS::read(layout, kID).separateItems, 3u);
    EXPECT_EQ(PS::separateItemsLine(3), "3 of its items are also placed on their own. Arrange them in the notch.");
    EXPECT_EQ(PS::separateItemsLine(0), "");
}

TEST(PlacementSection, AnEditThatChangesNothingGivesAnEqualLayout) {
    NotchLayout layout;
    layout.panel = {{kID, PanelSize::Tile}};
    EXPECT_EQ(PS::withPanelSize(layout, kID, PanelSize::Tile), layout);
    EXPECT_EQ(PS::withPeeks(layout, kID, true), layout);
}

}  // namespace placement_section_test
}  // namespace nimbril
