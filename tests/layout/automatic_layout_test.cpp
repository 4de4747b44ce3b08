#include "app/layout/automatic_layout.h"
#include "tests/layout/vesk_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace nimbril {
namespace automatic_layout_test {

using fixtures::card;

std::vector<std::string> panelKeys(const NotchLayout& layout) {
    std::vector<std::string> keys;
    for (const PanelItem& item : layout.panel) keys.push_back(item.key);
    return keys;
}

TEST(AutomaticLayout, NoCardsGiveANewLayout) { EXPECT_EQ(automaticLayout({}), NotchLayout{}); }

TEST(AutomaticLayout, OnlyEmptyCardsFillThePanelButNoEar) {
    NotchLayout layout =
        automaticLayout({card("a/1", "a").state(VeskState::Empty), card("b/1", "b").state(VeskState::Empty)});
    EXPECT_EQ(panelKeys(layout), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(layout.left.empty());
    EXPECT_TRUE(layout.right.empty());
}

TEST(AutomaticLayout, TheMostPressingSourceLeadsAndTakesTheRightEar) {
    std::vector<VeskPtr> vesks = {
        card("a/1", "a").state(VeskState::Running).changedAt(50),
        card("a/2", "a").state(VeskState::Idle),
        card("b/1", "b").state(VeskState::Idle).arrival(1),
        card("b/2", "b").state(VeskState::Attention).changedAt(1),
    };
    NotchLayout layout = automaticLayout(vesks);
    EXPECT_EQ(layout.panel, (std::vector<PanelItem>{{"b"}, {"a"}})) << "one row per source, by its best card";
    EXPECT_EQ(layout.right, (std::vector<EarItem>{{"b", EarRule::Always, ChipStyle::IconAndValue}}));
    EXPECT_TRUE(layout.left.empty());
    EXPECT_TRUE(layout.tools.empty());
    EXPECT_TRUE(layout.appearance.empty());

    std::reverse(vesks.begin(), vesks.end());
    EXPECT_EQ(automaticLayout(vesks), layout) << "the input order does not matter";
}

TEST(AutomaticLayout, TiesAreBrokenByCardID) {
    std::vector<VeskPtr> vesks = {card("z/1", "z").state(VeskState::Idle), card("m/1", "m").state(VeskState::Idle)};
    NotchLayout layout = automaticLayout(vesks);
    EXPECT_EQ(panelKeys(layout), (std::vector<std::string>{"m", "z"}));
    EXPECT_EQ(layout.right.at(0).key, "m");
}

}  // namespace automatic_layout_test
}  // namespace nimbril
