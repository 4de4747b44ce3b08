// The list layout's rules: the dots of the glances, the item rows' glyphs, subtitles, frames
// and trailing ends, the card's body and the expanded forms' texts and counts.
#include <gtest/gtest.h>

#include "app/design/notch_palette.h"
#include "app/design/tone.h"
#include "app/render/layouts/expanded/expanded_row.h"
#include "app/render/layouts/list/list_card.h"
#include "app/render/layouts/list/list_dots.h"
#include "app/render/layouts/list/list_expanded.h"
#include "app/render/layouts/list/list_item_glyph.h"
#include "app/render/layouts/list/list_item_row.h"
#include "tests/render/layouts/layout_cards.h"

namespace nimbril::testing {
namespace list_rules_test {

using S = VeskState;
constexpr std::string_view kLocale = "en_US";

TEST(ListDotsTest, TheGlanceKeepsThreeAndTheRowTrailingFourOfTheMostUrgentStates) {
    const ListContent list = listOf({S::Idle, S::Success, S::Failure, S::Attention, S::Failure});
    EXPECT_EQ(notableStates(list), (std::vector{S::Attention, S::Failure, S::Failure, S::Success, S::Idle}));
    EXPECT_EQ(listDots(list, kGlanceDots, kLocale), (std::vector{S::Attention, S::Failure, S::Failure}));
    EXPECT_EQ(listDots(list, kRowTrailingDots, kLocale),
              (std::vector{S::Attention, S::Failure, S::Failure, S::Success}));
}

TEST(ListDotsTest, AGlanceTextOfThreeCharactersOrMoreTakesTheDotsAway) {
    struct Case {
        const char* name;
        std::optional<TypedValue> value;
        std::optional<std::int64_t> total;
        bool dots;
    };
    const Case cases[] = {
        {"count of items", std::nullopt, std::nullopt, true},
        {"total 12", std::nullopt, 12, true},
        {"total 100", std::nullopt, 100, false},
        {"a currency amount", TypedValue::currency(12.5, "USD"), std::nullopt, false},
        {"a whole currency amount", TypedValue::currency(5, "USD"), std::nullopt, true},
        {"a short text", TypedValue::text("ok"), std::nullopt, true},
        {"a text of three", TypedValue::text("o\xCC\x88k!"), std::nullopt, false},
        // Two user-perceived characters in four scalars.
        {"two clusters", TypedValue::text("o\xCC\x88k\xCC\x81"), std::nullopt, true},
    };
    for (const Case& c : cases) {
        ListContent list = listOf({S::Failure, S::Running}, c.total);
        list.value = c.value;
        EXPECT_EQ(listDots(list, kGlanceDots, kLocale).empty(), !c.dots) << c.name;
    }
}

TEST(ListDotsTest, EmptyAndMissingStatesDrawNoDot) {
    EXPECT_TRUE(listDots(listOf({S::Empty, std::nullopt, S::Empty}), kRowTrailingDots, kLocale).empty());
    EXPECT_TRUE(listDots(ListContent{}, kGlanceDots, kLocale).empty());
}

TEST(ListItemGlyphTest, SymbolsAndColoursOfEveryState) {
    const Rgba neutral = NotchPalette::tertiary;
    struct Case {
        std::optional<VeskState> state;
        std::optional<std::string_view> symbol;
        Rgba color;
    };
    const Case cases[] = {
        {S::Idle, "circle", neutral},
        {S::Running, "circle.fill", neutral},
        {S::Attention, "exclamationmark", {1.0, 0.73, 0.2, 1}},
        {S::Stalled, "pause.fill", {1.0, 0.73, 0.2, 0.7}},
        {S::Success, "checkmark", {0.26, 0.85, 0.45, 1}},
        {S::Failure, "xmark", {1.0, 0.39, 0.36, 1}},
        {S::Stale, "clock", neutral},
        {S::Offline, "wifi.slash", neutral},
        {S::Empty, std::nullopt, neutral},
        {std::nullopt, std::nullopt, neutral},
    };
    for (const Case& c : cases) {
        const std::string name = c.state ? std::string(rawValue(*c.state)) : "none";
        EXPECT_EQ(listItemSymbol(c.state), c.symbol) << name;
        const Rgba color = listItemGlyphColor(c.state, false, neutral);
        EXPECT_NEAR(color.red, c.color.red, 1e-9) << name;
        EXPECT_NEAR(color.green, c.color.green, 1e-9) << name;
        EXPECT_NEAR(color.opacity, c.color.opacity, 1e-9) << name;
        EXPECT_EQ(listItemGlyphColor(c.state, true, neutral), neutral) << name;
    }
}

TEST(ListItemGlyphTest, TheLeadingGlyphByPlace) {
    using K = ListItemGlyph::Kind;
    struct Case {
        const char* name;
        bool icon;
        std::optional<VeskState> state;
        ListItemPlace place;
        K kind;
    };
    const Case cases[] = {
        {"icon on a compact row shows the state", true, S::Running, {.roomy = false}, K::StateSymbol},
        {"icon on a compact row without state", true, std::nullopt, {.roomy = false}, K::None},
        {"failure replaces the icon", true, S::Failure, {.roomy = true}, K::StateMark},
        {"dimmed card keeps the icon", true, S::Failure, {.roomy = true, .dimmed = true}, K::Icon},
        {"running keeps the icon", true, S::Running, {.roomy = true}, K::Icon},
        {"no icon, a state", false, S::Success, {.roomy = true}, K::StateSymbol},
        {"empty in an unmarked hero", false, S::Empty, {}, K::None},
        {"empty in a marked hero", false, S::Empty, {.marked = true}, K::Blank},
        {"no state on a card", false, std::nullopt, {.onCard = true}, K::Blank},
    };
    for (const Case& c : cases) {
        ListItem item = listItem("1", c.state);
        if (c.icon) item.icon = "hammer.fill";
        const ListItemGlyph glyph = listItemGlyph(item, c.place);
        EXPECT_EQ(glyph.kind, c.kind) << c.name;
        if (glyph.kind == K::Icon) {
            EXPECT_EQ(glyph.symbol, "hammer.fill") << c.name;
        }
        if (glyph.kind == K::StateMark) {
            EXPECT_EQ(glyph.state, S::Failure) << c.name;
        }
    }
}

TEST(ListItemRowTest, PathAndHashSubtitlesAreShortenedByCharacters) {
    const std::string path39 = "src/app/render/layouts/list/list_row.cc";  // 39 characters
    ASSERT_EQ(path39.size(), 39u);
    // Decomposed accents: each "e" with its mark is one character of two scalars.
    const std::string accented = "re\xCC\x81sume\xCC\x81/folder/of/many/things/here.txt";
    struct Case {
        std::string subtitle;
        std::string shown;
    };
    const Case cases[] = {
        {path39, "src/app/rende\xE2\x80\xA6st/list_row.cc"},
        {"src/app/render/layouts/ab.cc", "src/app/render/layouts/ab.cc"},  // 28: whole
        {"0123456789abcdef0123456789abcdef",
         "0123456789abc\xE2\x80\xA6"
         "23456789abcdef"},
        {"built with `make all` today", "built with make all today"},
        {accented, "re\xCC\x81sume\xCC\x81/folder\xE2\x80\xA6hings/here.txt"},
    };
    for (const Case& c : cases) EXPECT_EQ(listItemSubtitle(c.subtitle), c.shown) << c.subtitle;
}

TEST(ListItemRowTest, FramesOfRoomyAndCompactRowsInTheHeroAndOnTheCard) {
    struct Case {
        const char* name;
        ListItemPlace place;
        ListItemFrame frame;
    };
    const Case cases[] = {
        {"roomy hero", {.roomy = true}, {6, 6, 22, 14, 4, true}},
        {"compact hero", {.roomy = false}, {0, 0, 0, 14, 4, false}},
        {"roomy card", {.roomy = true, .onCard = true}, {6, 4, 26, 24, 8, true}},
        {"compact card", {.roomy = false, .onCard = true}, {6, 0, 0, 24, 8, false}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(listItemFrame(c.place), c.frame) << c.name;
        EXPECT_EQ(listItemHighlights(c.place, true, false), c.place.roomy) << c.name;
        EXPECT_EQ(listItemHighlights(c.place, false, true), c.place.roomy) << c.name;
        EXPECT_FALSE(listItemHighlights(c.place, false, false)) << c.name;
    }
}

TEST(ListItemRowTest, APressedButtonHidesTheValueAndStandsAlone) {
    ListItem item = listItem("a", S::Running);
    item.value = TypedValue::number(3);
    item.actions = {button("retry", "a"), button("skip", "a")};
    Vesk vesk = layoutCard(ListContent{{item}});
    using T = ListItemTrailing;
    struct Case {
        const char* name;
        bool pressed;
        bool hovered;
        bool selected;
        T trailing;
        bool value;
    };
    const Case cases[] = {
        {"at rest", false, false, false, T::Nothing, true},
        {"selected", false, false, true, T::Return, true},
        {"hovered", false, true, true, T::Actions, false},
        {"pressed, pointer elsewhere", true, false, false, T::Working, false},
        {"pressed and hovered", true, true, false, T::Working, false},
    };
    for (const Case& c : cases) {
        vesk.pressed.clear();
        if (c.pressed) vesk.pressed.insert("skip@a");
        const ListItemEnd end = listItemEnd(vesk, item, c.hovered, c.selected);
        EXPECT_EQ(end.trailing, c.trailing) << c.name;
        EXPECT_EQ(end.showsValue, c.value) << c.name;
        if (c.pressed) {
            ASSERT_TRUE(end.working) << c.name;
            EXPECT_EQ(end.working->id, "skip") << c.name;
        }
    }
}

TEST(ListItemRowTest, HoveringAnItemWithoutButtonsKeepsItsValue) {
    ListItem item = listItem("a");
    item.value = TypedValue::text("3m");
    const ListItemEnd end = listItemEnd(layoutCard(ListContent{{item}}), item, true, false);
    EXPECT_EQ(end.trailing, ListItemTrailing::Nothing);
    EXPECT_TRUE(end.showsValue);
}

TEST(ListCardTest, TheCardShowsThreeRowsAndCountsTheRest) {
    struct Case {
        const char* name;
        std::vector<std::optional<VeskState>> states;
        std::optional<std::int64_t> total;
        std::vector<std::string> ids;
        std::int64_t more;
    };
    const Case cases[] = {
        {"two failures of five", {S::Idle, S::Failure, S::Running, S::Failure, S::Idle}, {}, {"2", "4", "1"}, 2},
        {"exactly three", {S::Idle, S::Idle, S::Idle}, {}, {"1", "2", "3"}, 0},
        {"four", {S::Idle, S::Idle, S::Idle, S::Idle}, {}, {"1", "2", "3"}, 1},
        {"two of ten", {S::Idle, S::Idle}, 10, {"1", "2"}, 8},
        {"a total below the items", {S::Idle, S::Idle, S::Idle}, 1, {"1", "2", "3"}, 0},
        {"nothing", {}, {}, {}, 0},
        {"nothing of five", {}, 5, {}, 5},
    };
    for (const Case& c : cases) {
        const ListContent list = listOf(c.states, c.total);
        const ListCardBody body = listCardBody(layoutCard(list).payload, list);
        std::vector<std::string> ids;
        for (const ListItem& item : body.items) ids.push_back(item.id);
        EXPECT_EQ(ids, c.ids) << c.name;
        EXPECT_EQ(body.more, c.more) << c.name;
    }
}

TEST(ListCardTest, TheEmptyTextIsTheSubtitleAsSentWithoutCodeMarks) {
    struct Case {
        std::optional<std::string> subtitle;
        std::string text;
    };
    const Case cases[] = {{std::nullopt, "No items yet"}, {"", ""}, {"run `make` first", "run make first"}};
    for (const Case& c : cases) {
        Vesk vesk = layoutCard(ListContent{});
        vesk.payload.subtitle = c.subtitle;
        EXPECT_EQ(listCardBody(vesk.payload, ListContent{}).emptyText, c.text);
    }
}

TEST(ListCardTest, OneUsableItemMakesEveryRowRoomyAndClosesTheGaps) {
    ListContent list = listOf({S::Idle, S::Idle});
    EXPECT_FALSE(listCardBody(layoutCard(list).payload, list).roomy);
    EXPECT_EQ(listRowSpacing(false), 8);
    list.items[1].url = "https://example.com/2";
    EXPECT_TRUE(listCardBody(layoutCard(list).payload, list).roomy);
    EXPECT_EQ(listRowSpacing(true), 0);
}

TEST(ListExpandedTest, TheRowDetail) {
    struct Case {
        const char* name;
        std::optional<std::string> subtitle;
        std::vector<std::optional<VeskState>> states;
        std::string detail;
        std::string empty;
    };
    const Case cases[] = {
        {"empty, no subtitle", std::nullopt, {}, "No items yet", "No items yet"},
        {"empty, a subtitle", "All clear", {}, "All clear", "All clear"},
        {"empty subtitle counts as none", "", {}, "No items yet", "No items yet"},
        {"a failing third item comes first", std::nullopt, {S::Idle, S::Idle, S::Failure}, "Item 3", "No items yet"},
        {"a subtitle wins", "3 deploys", {S::Failure}, "3 deploys", "3 deploys"},
    };
    for (const Case& c : cases) {
        Vesk vesk = layoutCard(listOf(c.states));
        vesk.payload.subtitle = c.subtitle;
        EXPECT_EQ(listRowDetail(vesk.payload, listOf(c.states)), c.detail) << c.name;
        EXPECT_EQ(listEmptyText(vesk.payload), c.empty) << c.name;
    }
}

TEST(ListExpandedTest, TheMoreRowCountsWhatTheListDoesNotCarry) {
    const std::vector<std::optional<VeskState>> five(5, S::Idle);
    EXPECT_EQ(listHiddenCount(listOf(five, 12)), 7);
    EXPECT_EQ(listItemCount(listOf(five, 12)), 12);
    EXPECT_EQ(listHiddenCount(listOf(five, 3)), 0);
    EXPECT_EQ(listItemCount(listOf(five, 3)), 5);
    EXPECT_EQ(listHiddenCount(listOf({})), 0);
}

TEST(ListExpandedTest, ASelectionPastTheEndSelectsTheLastRow) {
    EXPECT_EQ(listSelectedRow(9, 4), 3u);
    EXPECT_EQ(listSelectedRow(1, 4), 1u);
    EXPECT_EQ(listSelectedRow(std::nullopt, 4), std::nullopt);
    EXPECT_EQ(listSelectedRow(-1, 4), std::nullopt);
    EXPECT_EQ(listSelectedRow(0, 0), std::nullopt);
}

TEST(ListExpandedTest, AnAttentionCardKeepsItsGlanceWhileItsOwnButtonsStandBelow) {
    ListContent list = listOf({S::Failure});
    list.items[0].actions = {button("retry", "1")};
    struct Case {
        const char* name;
        VeskState state;
        bool cardActions;
        bool hovering;
        bool trailing;
        bool bar;
    };
    const Case cases[] = {
        {"attention with card actions", S::Attention, true, true, false, true},
        {"attention, item actions only", S::Attention, false, true, true, false},
        {"running, hovered", S::Running, true, true, true, false},
        {"running, not hovered", S::Running, true, false, false, false},
    };
    for (const Case& c : cases) {
        Vesk vesk = layoutCard(list, c.state);
        if (c.cardActions) vesk.payload.actions = {button("ack")};
        EXPECT_EQ(listShowsActionsInTrailing(vesk, true, c.hovering), c.trailing) << c.name;
        EXPECT_FALSE(listShowsActionsInTrailing(vesk, false, c.hovering)) << c.name;
        EXPECT_EQ(showsAttentionBar(vesk), c.bar) << c.name;
    }
}

TEST(ListExpandedTest, TheListIsMarkedWhenARowDrawsAGlyph) {
    EXPECT_FALSE(listIsMarked(listOf({std::nullopt, S::Empty})));
    EXPECT_TRUE(listIsMarked(listOf({std::nullopt, S::Idle})));
    ListContent icons = listOf({std::nullopt});
    icons.items[0].icon = "star";
    EXPECT_FALSE(listIsMarked(icons));  // an icon shows only on roomy rows
    icons.items[0].url = "https://example.com";
    EXPECT_TRUE(listIsMarked(icons));
}

TEST(ListExpandedTest, OneLinkActionPerShownItemWithALinkInTheShownOrder) {
    struct Case {
        const char* name;
        std::vector<std::optional<VeskState>> states;
        std::vector<int> linked;  // indexes of the items given a link
        std::vector<std::string> titles;
    };
    const Case cases[] = {
        {"no links", {S::Idle, S::Running}, {}, {}},
        {"only the items with a link", {S::Idle, S::Running, S::Idle}, {0, 2}, {"Item 1", "Item 3"}},
        {"a failing item leads, as it is shown", {S::Idle, S::Failure}, {0, 1}, {"Item 2", "Item 1"}},
    };
    for (const Case& c : cases) {
        ListContent list = listOf(c.states);
        for (int i : c.linked) list.items[std::size_t(i)].url = "https://example.com/" + list.items[std::size_t(i)].id;
        const std::vector<ListLinkAction> actions = listLinkActions(list);
        std::vector<std::string> titles;
        for (const ListLinkAction& action : actions) {
            titles.push_back(action.title);
            EXPECT_EQ(action.url, "https://example.com/" + action.title.substr(5)) << c.name;
        }
        EXPECT_EQ(titles, c.titles) << c.name;
    }
}

TEST(ListExpandedTest, TheHeroHeaderShowsTheStateMarkWhenNamingItselfOrDimmed) {
    EXPECT_TRUE(listHeroShowsStateMark(S::Failure, true));
    EXPECT_FALSE(listHeroShowsStateMark(S::Failure, false));
    EXPECT_TRUE(listHeroShowsStateMark(S::Stale, false));
    EXPECT_FALSE(listHeroShowsStateMark(S::Running, true));
}

TEST(ListExpandedTest, AccessibilityLabels) {
    const double now = 1781000000;
    struct Case {
        const char* name;
        VeskState state;
        std::vector<std::optional<VeskState>> states;
        std::optional<std::int64_t> total;
        double age;
        std::string label;
    };
    const Case cases[] = {
        {"deploys",
         S::Running,
         {S::Failure, S::Success, std::nullopt},
         {},
         0,
         "Deploys, 3 items, 1 failed, 1 finished, running"},
        {"empty", S::Idle, {}, {}, 0, "Deploys, 0 items, idle"},
        {"one", S::Idle, {S::Running}, {}, 0, "Deploys, 1 item, idle"},
        {"counts the total", S::Idle, {S::Idle, S::Idle, S::Idle, S::Idle, S::Idle}, 12, 0, "Deploys, 12 items, idle"},
        {"notable order",
         S::Attention,
         {S::Success, S::Stalled, S::Failure, S::Attention, S::Failure},
         {},
         0,
         "Deploys, 5 items, 1 needs attention, 2 failed, 1 stalled, 1 finished, needs attention"},
        {"stale, 30 s", S::Stale, {S::Idle}, {}, 30, "Deploys, updated just now, 1 item, out of date"},
        {"offline, 120 s", S::Offline, {S::Idle}, {}, 120, "Deploys, updated 2m ago, 1 item, offline"},
    };
    for (const Case& c : cases) {
        const ListContent list = listOf(c.states, c.total);
        Vesk vesk = layoutCard(list, c.state, "Deploys");
        vesk.receivedAt = now - c.age;
        EXPECT_EQ(listAccessibilityLabel(vesk, list, now), c.label) << c.name;
    }
}

}  // namespace list_rules_test
}  // namespace nimbril::testing
