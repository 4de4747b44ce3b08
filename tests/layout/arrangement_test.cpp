#include "app/layout/arrangement.h"
#include "tests/layout/vesk_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace nimbril {
namespace arrangement_test {

using fixtures::card;
using fixtures::ids;
using Strings = std::vector<std::string>;

Arrangement::Describe describeAll() {
    return [](const std::string& key) -> std::optional<VeskSource> {
        return VeskSource{key, "Title of " + key, {}, {}};
    };
}

Arrangement arrange(const NotchLayout& layout, const std::vector<VeskPtr>& vesks,
                    const std::unordered_set<std::string>& needsSetup = {},
                    const Arrangement::Describe& describe = describeAll(), std::size_t maxChips = 3) {
    return Arrangement(layout, vesks, needsSetup, describe, maxChips);
}

Strings chipKeys(const std::vector<Arrangement::Chip>& chips) {
    Strings keys;
    for (const auto& chip : chips) keys.push_back(chip.item.key);
    return keys;
}

TEST(Arrangement, EmptyLayoutLeavesEveryLiveCardUnplacedInCardOrder) {
    std::vector<VeskPtr> vesks = {
        card("a/1", "a").state(VeskState::Idle).arrival(2), card("b/1", "b").state(VeskState::Running).changedAt(10),
        card("c/1", "c").state(VeskState::Empty),           card("d/1", "d").state(VeskState::Attention).changedAt(5),
        card("e/1", "e").state(VeskState::Empty).stale(),
    };
    Arrangement result = arrange(NotchLayout{}, vesks);
    EXPECT_TRUE(result.left.empty() && result.right.empty() && result.panel.empty());
    EXPECT_EQ(ids(result.unplaced), (Strings{"d/1", "b/1", "a/1", "e/1"}))
        << "an empty card is nowhere; a stale card whose payload is empty counts as stale";
}

TEST(Arrangement, KeysNameACardBeforeASource) {
    NotchLayout layout;
    layout.left = {{"builtin.battery"}};
    layout.right = {{"builtin.battery/internal"}};
    std::vector<VeskPtr> vesks = {
        card("builtin.battery/main", "builtin.battery").changedAt(1),
        card("builtin.battery/internal", "builtin.battery").changedAt(2),
    };
    Arrangement result = arrange(layout, vesks);
    ASSERT_EQ(result.left.size(), 1u);
    ASSERT_EQ(result.right.size(), 1u);
    EXPECT_EQ(result.right[0].vesk->payload.id, "builtin.battery/internal");
    EXPECT_EQ(result.right[0].count, 1u);
    EXPECT_EQ(result.left[0].vesk->payload.id, "builtin.battery/main");
    EXPECT_EQ(result.left[0].count, 1u) << "a card with an item of its own is not counted under its source";

    NotchLayout both;
    both.panel = {{"x"}};
    Arrangement ambiguous = arrange(both, {card("x", "y"), card("x/2", "x")});
    ASSERT_EQ(ambiguous.panel.size(), 1u);
    EXPECT_EQ(ids(ambiguous.panel[0].vesks), (Strings{"x"}))
        << "a key that is a card id and a source id names the card";
}

TEST(Arrangement, SameSourceInBothEarsShowsTheSameCardAndStaysInThePanel) {
    NotchLayout layout;
    layout.left = {{"s"}};
    layout.right = {{"s"}};
    layout.panel = {{"s"}};
    Arrangement result = arrange(layout, {card("s/1", "s")});
    ASSERT_EQ(result.left.size(), 1u);
    ASSERT_EQ(result.right.size(), 1u);
    EXPECT_EQ(result.left[0].vesk, result.right[0].vesk);
    ASSERT_EQ(result.panel.size(), 1u);
    EXPECT_EQ(ids(result.panel[0].vesks), (Strings{"s/1"}));
}

TEST(Arrangement, EarRulesDecideWhetherAChipShows) {
    using fixtures::CardBuilder;
    struct Case {
        const char* name;
        EarRule rule;
        CardBuilder card;
        bool shows;
    } cases[] = {
        {"always shows an idle card", EarRule::Always, card("s/1", "s").state(VeskState::Idle), true},
        {"whenActive: idle stat", EarRule::WhenActive, card("s/1", "s").state(VeskState::Idle), false},
        {"whenActive: running", EarRule::WhenActive, card("s/1", "s").state(VeskState::Running), true},
        {"whenActive: stalled", EarRule::WhenActive, card("s/1", "s").state(VeskState::Stalled), true},
        {"whenActive: idle checklist with one left", EarRule::WhenActive,
         card("s/1", "s").state(VeskState::Idle).content(fixtures::checklist({true, false})), true},
        {"whenActive: idle checklist all done", EarRule::WhenActive,
         card("s/1", "s").state(VeskState::Idle).content(fixtures::checklist({true})), false},
        {"whenActive: idle note with text", EarRule::WhenActive,
         card("s/1", "s").state(VeskState::Idle).content(fixtures::note("\n  milk \n")), true},
        {"whenActive: idle blank note", EarRule::WhenActive,
         card("s/1", "s").state(VeskState::Idle).content(fixtures::note(" \n\t\n")), false},
        {"whenActive: unseen success", EarRule::WhenActive, card("s/1", "s").state(VeskState::Success), true},
        {"whenActive: acknowledged success", EarRule::WhenActive,
         card("s/1", "s").state(VeskState::Success).acknowledged(), false},
        {"whenActive: acknowledged success while loud", EarRule::WhenActive,
         card("s/1", "s").state(VeskState::Success).acknowledged().loud(), true},
        {"whenActive: stale running card", EarRule::WhenActive, card("s/1", "s").state(VeskState::Running).stale(),
         false},
        {"whenActive: offline", EarRule::WhenActive, card("s/1", "s").state(VeskState::Offline), false},
        {"alerts: attention", EarRule::Alerts, card("s/1", "s").state(VeskState::Attention), true},
        {"alerts: acknowledged attention", EarRule::Alerts, card("s/1", "s").state(VeskState::Attention).acknowledged(),
         false},
        {"alerts: acknowledged attention while loud", EarRule::Alerts,
         card("s/1", "s").state(VeskState::Attention).acknowledged().loud(), false},
        {"alerts: acknowledged failure while loud", EarRule::Alerts,
         card("s/1", "s").state(VeskState::Failure).acknowledged().loud(), true},
        {"alerts: acknowledged failure", EarRule::Alerts, card("s/1", "s").state(VeskState::Failure).acknowledged(),
         false},
        {"alerts: stale stalled card still alerts", EarRule::Alerts, card("s/1", "s").state(VeskState::Stalled).stale(),
         true},
        {"alerts: running", EarRule::Alerts, card("s/1", "s").state(VeskState::Running), false},
    };
    for (const Case& c : cases) {
        NotchLayout layout;
        layout.right = {{"s", c.rule}};
        Arrangement result = arrange(layout, {c.card});
        EXPECT_EQ(result.right.size(), c.shows ? 1u : 0u) << c.name;
    }
}

TEST(Arrangement, ChipShowsTheFirstQualifyingCardAndCountsThemAll) {
    NotchLayout layout;
    layout.left = {{"s", EarRule::WhenActive}};
    std::vector<VeskPtr> vesks = {
        card("s/idle", "s").state(VeskState::Idle),
        card("s/old", "s").state(VeskState::Running).changedAt(1),
        card("s/new", "s").state(VeskState::Running).changedAt(9),
    };
    Arrangement result = arrange(layout, vesks);
    ASSERT_EQ(result.left.size(), 1u);
    EXPECT_EQ(result.left[0].vesk->payload.id, "s/new");
    EXPECT_EQ(result.left[0].count, 3u);
    EXPECT_FALSE(result.left[0].needsSetup);
}

TEST(Arrangement, SourcesThatNeedSettingUpGetPlaceholders) {
    NotchLayout layout;
    layout.left = {{"ext.a"}, {"ext.b", EarRule::WhenActive}, {"ext.c"}};
    layout.panel = {{"ext.a", PanelSize::Tile}, {"ext.c"}};
    Arrangement result = arrange(layout, {}, {"ext.a", "ext.b"});
    ASSERT_EQ(chipKeys(result.left), (Strings{"ext.a"})) << "only an always item in needsSetup gets one";
    const Arrangement::Chip& chip = result.left[0];
    EXPECT_TRUE(chip.needsSetup);
    EXPECT_EQ(chip.count, 1u);
    EXPECT_EQ(chip.vesk->payload.id, "ext.a");
    EXPECT_EQ(chip.vesk->payload.title, "Title of ext.a");
    EXPECT_EQ(chip.vesk->payload.state, VeskState::Idle);
    EXPECT_EQ(chip.vesk->source.id, "ext.a");
    ASSERT_EQ(result.panel.size(), 1u);
    EXPECT_TRUE(result.panel[0].needsSetup);
    EXPECT_TRUE(result.panel[0].vesks.empty());

    Arrangement undescribed = arrange(layout, {}, {"ext.a"}, [](const std::string&) { return std::nullopt; });
    EXPECT_TRUE(undescribed.left.empty());
    EXPECT_EQ(undescribed.panel.size(), 1u) << "a panel entry needs no description";

    Arrangement withCards = arrange(layout, {card("ext.a/1", "ext.a")}, {"ext.a"});
    ASSERT_EQ(withCards.left.size(), 1u);
    EXPECT_FALSE(withCards.left[0].needsSetup) << "cards win over the placeholder";
}

TEST(Arrangement, FullEarsKeepAlertsAndOverflowTheRest) {
    struct Case {
        const char* name;
        std::vector<bool> alerts;
        Strings shown;
        Strings overflow;
    } cases[] = {
        {"alerts at the end", {false, false, false, true, true}, {"k1", "k4", "k5"}, {"k2", "k3"}},
        {"no alerts", {false, false, false, false, false}, {"k1", "k2", "k3"}, {"k4", "k5"}},
        {"exactly the limit", {true, false, true}, {"k1", "k2", "k3"}, {}},
        {"more alerts than room", {true, true, false, true, true}, {"k1", "k2", "k4"}, {"k3", "k5"}},
    };
    for (const Case& c : cases) {
        NotchLayout layout;
        std::vector<VeskPtr> vesks;
        for (std::size_t i = 0; i < c.alerts.size(); ++i) {
            std::string key = "k" + std::to_string(i + 1);
            layout.right.push_back({key});
            vesks.push_back(card(key + "/1", key).state(c.alerts[i] ? VeskState::Failure : VeskState::Idle));
        }
        Arrangement result = arrange(layout, vesks);
        EXPECT_EQ(chipKeys(result.right), c.shown) << c.name;
        EXPECT_EQ(chipKeys(result.rightOverflow), c.overflow) << c.name;
        EXPECT_TRUE(result.left.empty() && result.leftOverflow.empty()) << c.name;
    }
}

TEST(Arrangement, PanelListsEachCardOnceAndHonoursHiding) {
    NotchLayout layout;
    layout.panel = {{"s/2"}, {"s", PanelSize::Row, {"s/3"}}, {"s", PanelSize::Tile, {"s/3"}}, {"t"}, {"ghost"}};
    std::vector<VeskPtr> vesks = {
        card("s/1", "s").arrival(1).state(VeskState::Idle),
        card("s/2", "s").arrival(2).state(VeskState::Idle),
        card("s/3", "s").arrival(3).state(VeskState::Idle),
        card("t/1", "t").arrival(4).state(VeskState::Idle),
    };
    Arrangement result = arrange(layout, vesks);
    ASSERT_EQ(result.panel.size(), 3u) << "the repeated source keeps nothing and ghost matches no card";
    EXPECT_EQ(ids(result.panel[0].vesks), (Strings{"s/2"}));
    EXPECT_EQ(ids(result.panel[1].vesks), (Strings{"s/1"})) << "s/2 has its own item, s/3 is hidden";
    EXPECT_EQ(ids(result.panel[2].vesks), (Strings{"t/1"}));
    EXPECT_TRUE(result.unplaced.empty()) << "a hidden card of a placed source is not unplaced";

    vesks[2] = card("s/3", "s").arrival(3).state(VeskState::Attention);
    Arrangement attention = arrange(layout, vesks);
    EXPECT_EQ(ids(attention.unplaced), (Strings{"s/3"})) << "unless it needs attention";

    NotchLayout repeated;
    repeated.panel = {{"s"}, {"s", PanelSize::Card}};
    Arrangement withSetup = arrange(repeated, vesks, {"s"});
    ASSERT_EQ(withSetup.panel.size(), 2u);
    EXPECT_TRUE(withSetup.panel[1].needsSetup) << "an emptied entry whose key needs setting up keeps a setup entry";
}

TEST(Arrangement, PlacementDecidesWhatIsUnplaced) {
    NotchLayout layout;
    layout.left = {{"pinned/1", EarRule::Always}};
    layout.right = {{"ear-only", EarRule::Always}};
    layout.panel = {{"//deep/card/x"}};
    std::vector<VeskPtr> vesks = {
        card("pinned/1", "pinned").arrival(1).state(VeskState::Idle),
        card("pinned/2", "pinned").arrival(2).state(VeskState::Idle),
        card("ear-only/1", "ear-only").arrival(3).state(VeskState::Attention),
        card("ear-only/2", "ear-only").arrival(4).state(VeskState::Idle),
        card("deep/9", "deep").arrival(5).state(VeskState::Idle),
        card("loose/1", "loose").arrival(6).state(VeskState::Idle),
    };
    Arrangement result = arrange(layout, vesks);
    EXPECT_EQ(ids(result.unplaced), (Strings{"ear-only/1", "loose/1"}))
        << "a card-level key places its whole source; an attention card in an ear chip is unplaced too";
}

TEST(Arrangement, PanelVesksPutAttentionFirst) {
    NotchLayout layout;
    layout.panel = {{"a"}, {"b"}};
    std::vector<VeskPtr> vesks = {
        card("a/1", "a").state(VeskState::Idle).arrival(1),
        card("b/1", "b").state(VeskState::Running).changedAt(3),
        card("b/2", "b").state(VeskState::Attention).changedAt(1),
        card("c/1", "c").state(VeskState::Attention).changedAt(2),
        card("d/1", "d").state(VeskState::Idle).arrival(2),
    };
    Arrangement result = arrange(layout, vesks);
    EXPECT_EQ(ids(result.unplaced), (Strings{"c/1", "d/1"}));
    EXPECT_EQ(ids(result.panelVesks()), (Strings{"b/2", "c/1", "a/1", "b/1", "d/1"}));
}

TEST(Arrangement, InputOrderDoesNotMatter) {
    NotchLayout layout;
    layout.left = {{"a", EarRule::WhenActive}};
    layout.panel = {{"a", PanelSize::Tile}, {"b"}};
    std::vector<VeskPtr> vesks;
    for (int i = 0; i < 12; ++i) {
        std::string source = i % 3 == 0 ? "a" : (i % 3 == 1 ? "b" : "c");
        vesks.push_back(card(source + "/" + std::to_string(i), source)
                            .state(i % 4 == 0 ? VeskState::Running : VeskState::Idle)
                            .changedAt(i % 5)
                            .arrival(i % 2));
    }
    Arrangement expected = arrange(layout, vesks);
    std::mt19937 random(7);
    for (int round = 0; round < 5; ++round) {
        std::shuffle(vesks.begin(), vesks.end(), random);
        EXPECT_EQ(arrange(layout, vesks), expected);
    }
}

}  // namespace arrangement_test
}  // namespace nimbril
