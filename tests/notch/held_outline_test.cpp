#include "app/notch/held_outline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nimbril {
namespace held_outline_test {

// The open panel's outline grown by the slack, listing eight cards, and the same panel once
// a card's shorter page replaced the list.
constexpr Rect kList{374, -8, 692, 470};
constexpr Rect kPage{374, -8, 692, 150};
constexpr Point kLowInList{700, 420};  // where the card was clicked: below the page
constexpr Point kOnPage{700, 100};
constexpr Point kBelowList{700, 470};  // out of the list's outline
constexpr Point kOnListEdge{700, 462};

struct Ask {
    Rect outline;
    Point at;
    bool holds;
};

TEST(HeldOutline, TheOutlineThePointerWasWithinHoldsItWhileThePanelShrinksFromUnderIt) {
    struct Case {
        std::string name;
        std::vector<Ask> asks;
    };
    const std::vector<Case> cases = {
        {"within the outline", {{kList, kLowInList, true}, {kList, Point{700, 425}, true}}},
        {"leaving the panel is held by nothing", {{kList, kLowInList, true}, {kList, kBelowList, false}}},
        {"the page opened under the pointer: small moves within the list's outline stay held",
         {{kList, kLowInList, true},
          {kPage, Point{705, 420}, true},
          {kPage, Point{705, 425}, true},
          {kPage, Point{700, 415}, true}}},
        {"the edge of the kept outline still holds", {{kList, kLowInList, true}, {kPage, kOnListEdge, true}}},
        {"out of the list's outline: let go, and coming back there holds nothing",
         {{kList, kLowInList, true}, {kPage, kBelowList, false}, {kPage, kLowInList, false}}},
        {"onto the page, then off it: the page alone held it",
         {{kList, kLowInList, true},
          {kPage, Point{700, 300}, true},
          {kPage, kOnPage, true},
          {kPage, kLowInList, false}}},
        {"a pointer outside before the shrink is not held after it",
         {{kList, kBelowList, false}, {kPage, kLowInList, false}}},
        {"shrinking twice keeps the outline the pointer was within",
         {{kList, kLowInList, true}, {Rect{374, -8, 692, 300}, kLowInList, true}, {kPage, kLowInList, true}}},
        {"grown back over the pointer, then shrunk again",
         {{kList, kLowInList, true},
          {kPage, kLowInList, true},
          {kList, kLowInList, true},
          {kPage, kLowInList, true},
          {kPage, kBelowList, false}}},
        {"the list grew beyond the pointer: its new outline holds it",
         {{kPage, kOnPage, true}, {kList, kLowInList, true}, {kPage, kLowInList, true}}},
    };
    for (const Case& c : cases) {
        HeldOutline held;
        for (std::size_t i = 0; i < c.asks.size(); ++i) {
            const Ask& ask = c.asks[i];
            EXPECT_EQ(held.holds(ask.outline, ask.at), ask.holds) << c.name << ", ask " << i + 1;
            EXPECT_EQ(held.keeps(ask.at), ask.holds) << c.name << ", ask " << i + 1;
        }
    }
}

TEST(HeldOutline, AKeptOutlineHoldsUntilThePointerLeavesItAndForgettingLetsGo) {
    HeldOutline dropped;
    dropped.keep(kList);
    EXPECT_TRUE(dropped.keeps(kLowInList));
    EXPECT_TRUE(dropped.holds(kPage, kLowInList)) << "the drop page under the pointer holds it";
    EXPECT_FALSE(dropped.holds(kPage, kBelowList));

    HeldOutline reopened;
    EXPECT_TRUE(reopened.holds(kList, kLowInList));
    reopened.forget();
    EXPECT_FALSE(reopened.keeps(kLowInList));
    EXPECT_FALSE(reopened.holds(kPage, kLowInList)) << "the list of an earlier opening holds nothing";
}

}  // namespace held_outline_test
}  // namespace nimbril
