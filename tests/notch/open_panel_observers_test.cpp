#include "app/notch/open_panel/open_panel_observers.h"

#include <gtest/gtest.h>

#include "tests/notch/fake_notch_content.h"

namespace nimbril {
namespace open_panel_observers_test {

using fixtures::card;
using Strings = std::vector<std::string>;

Arrangement::PanelEntry entry(std::string key, PanelSize size, std::vector<VeskPtr> vesks) {
    return {PanelItem{std::move(key), size, {}}, std::move(vesks), false};
}

// The notch's panel state, the shared content and the observers over them, on a manual clock.
struct OpenPanelObserversTest : ::testing::Test {
    testing::FakeNotchContent content;
    NotchPanelState state;
    int changes = 0;
    OpenPanelObservers observers{{[this]() -> const NotchPanelState& { return state; },
                                  [this](const std::function<void(NotchPanelState&)>& change) {
                                      change(state);
                                      ++changes;
                                  },
                                  content, content.scheduler}};

    // Cards "<source>/<n>" of their sources, each a row of the panel, in this order.
    void place(const std::vector<std::pair<std::string, std::string>>& cards) {
        std::vector<Vesk> vesks;
        content.placed.panel.clear();
        for (const auto& [id, source] : cards) {
            vesks.push_back(card(id, source).state(VeskState::Idle).vesk());
            content.placed.panel.push_back(entry(id, PanelSize::Row, {card(id, source).state(VeskState::Idle)}));
        }
        content.cards.load(vesks, std::nullopt, std::nullopt);
    }
    Strings unitIDs() const {
        Strings ids;
        for (const PanelUnit& unit : observers.units()) ids.push_back(unit.id());
        return ids;
    }
    void turn() { content.scheduler.advance(0); }
};

TEST_F(OpenPanelObserversTest, FocusFollowsTheSelectionOnTheNextTurnAndOnlyTheNewest) {
    place({{"a/1", "a"}, {"b/1", "b"}});
    int focusMoves = 0;
    observers.focusChanged = [&] { ++focusMoves; };
    state.selectedVeskID = "a/1";
    observers.shown();
    EXPECT_EQ(observers.focusedVeskID(), std::nullopt);
    turn();
    EXPECT_EQ(observers.focusedVeskID(), "a/1");
    state.selectedVeskID = "b/1";
    observers.selectionChanged();
    state.selectedVeskID = std::nullopt;
    observers.selectionChanged();
    turn();
    EXPECT_EQ(observers.focusedVeskID(), std::nullopt);
    EXPECT_EQ(focusMoves, 2);
}

TEST_F(OpenPanelObserversTest, KeyboardFocusMovesTheSelectionAPressOrLosingFocusDoesNot) {
    place({{"a/1", "a"}, {"b/1", "b"}});
    state.selectedVeskID = "a/1";
    struct Case {
        const char* name;
        std::optional<std::string> focus;
        bool byPointer;
        std::optional<std::string> selected;
    } cases[] = {
        {"a click focuses a row", "b/1", true, "a/1"},
        {"the keyboard moves focus", "b/1", false, "b/1"},
        {"focus lost", std::nullopt, false, "a/1"},
    };
    for (const Case& c : cases) {
        state.selectedVeskID = "a/1";
        observers.focusMoved(std::nullopt, true);
        observers.focusMoved(c.focus, c.byPointer);
        EXPECT_EQ(observers.focusedVeskID(), c.focus) << c.name;
        EXPECT_EQ(state.selectedVeskID, c.selected) << c.name;
    }
}

TEST_F(OpenPanelObserversTest, TheOrderIsHeldWhileThePointerIsInsideAndNewCardsGoLast) {
    place({{"a/1", "a"}, {"b/1", "b"}});
    observers.shown();
    EXPECT_EQ(state.heldPanelOrder, std::nullopt);
    state.isPointerInPanel = true;
    observers.pointerInPanelChanged();
    EXPECT_EQ(state.heldPanelOrder, (Strings{"a/1", "b/1"}));
    // A new card arrives at the top of the built order.
    place({{"c/1", "c"}, {"b/1", "b"}, {"a/1", "a"}});
    observers.cardsChanged();
    EXPECT_EQ(unitIDs(), (Strings{"a/1", "b/1", "c/1"}));
    state.isPointerInPanel = false;
    observers.pointerInPanelChanged();
    EXPECT_EQ(state.heldPanelOrder, std::nullopt);
    EXPECT_EQ(unitIDs(), (Strings{"c/1", "b/1", "a/1"}));
}

TEST_F(OpenPanelObserversTest, ShownWithThePointerInsideHoldsTheOrderAtOnce) {
    place({{"a/1", "a"}});
    state.isPointerInPanel = true;
    observers.shown();
    EXPECT_EQ(state.heldPanelOrder, (Strings{"a/1"}));
}

TEST_F(OpenPanelObserversTest, TheSelectionMovesToTheFirstPanelCardWhenItsCardLeaves) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> after;
        std::optional<std::string> selected;
    } cases[] = {
        {"selected card gone", {{"c/1", "c"}, {"a/1", "a"}}, "c/1"},
        {"selected card stays", {{"c/1", "c"}, {"b/1", "b"}}, "b/1"},
        {"no cards left", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        place({{"a/1", "a"}, {"b/1", "b"}});
        observers.cardsChanged();
        state.selectedVeskID = "b/1";
        place(c.after);
        observers.cardsChanged();
        EXPECT_EQ(state.selectedVeskID, c.selected) << c.name;
    }
}

TEST_F(OpenPanelObserversTest, NoSelectionStaysNone) {
    place({{"a/1", "a"}});
    observers.cardsChanged();
    place({{"b/1", "b"}});
    observers.cardsChanged();
    EXPECT_EQ(state.selectedVeskID, std::nullopt);
}

TEST_F(OpenPanelObserversTest, ARemovedOpenCardGivesWayToItsSourcesNextCardOrCloses) {
    place({{"a/1", "a"}, {"a/2", "a"}, {"b/1", "b"}});
    state.openVesk("a/1", "a");
    observers.cardsChanged();
    place({{"a/2", "a"}, {"b/1", "b"}});
    observers.cardsChanged();
    EXPECT_EQ(state.openVeskID, "a/2");
    EXPECT_EQ(state.openVeskSourceID, "a");

    place({{"b/1", "b"}});
    observers.cardsChanged();
    EXPECT_EQ(state.openVeskID, std::nullopt);
    EXPECT_EQ(state.openVeskSourceID, std::nullopt);
}

TEST_F(OpenPanelObserversTest, AnOpenCardWithoutSourceClosesWhenItGoes) {
    place({{"a/1", "a"}, {"a/2", "a"}});
    state.openVesk("a/1", std::nullopt);
    state.openToolID = "some.tool";
    observers.openCardChanged();
    place({{"a/2", "a"}});
    observers.cardsChanged();
    EXPECT_EQ(state.openVeskID, std::nullopt);
    EXPECT_EQ(state.openToolID, std::nullopt);
}

TEST_F(OpenPanelObserversTest, ALiveOpenCardIsLeftAlone) {
    place({{"a/1", "a"}});
    state.openVesk("a/1", "a");
    const int before = changes;
    observers.cardsChanged();
    observers.openCardChanged();
    EXPECT_EQ(changes, before);
    EXPECT_EQ(state.openVeskID, "a/1");
}

}  // namespace open_panel_observers_test
}  // namespace nimbril
