#include "keyboard_rig.h"

#include "app/model/month_content.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace nimbril {
namespace keyboard_selection_test {

using testing::KeyboardRig;

LayoutContent checklist(bool addable, std::size_t items = 2) {
    ChecklistContent content;
    content.addable = addable;
    for (std::size_t i = 0; i < items; ++i) content.items.push_back({"t" + std::to_string(i), "Task", {}, {}});
    return content;
}

LayoutContent clips() {
    ClipsContent content;
    ClipItem clip;
    clip.id = "c1";
    clip.preview = "first";
    content.clips.push_back(clip);
    return content;
}

VeskAction replyAction(std::optional<std::string> itemID = std::nullopt) {
    VeskAction action;
    action.id = "reply";
    action.label = "Reply";
    action.input = VeskAction::Input::Text;
    action.itemID = std::move(itemID);
    return action;
}

void panelOf(KeyboardRig& rig, std::vector<PanelItem> items, std::vector<std::string> tools = {}) {
    NotchLayout layout;
    layout.panel = std::move(items);
    layout.tools = std::move(tools);
    rig.layouts.setLayout(layout);
}

struct Case {
    const char* name;
    std::function<void(KeyboardRig&)> given;
    std::string text;
    bool taken;
    std::function<void(KeyboardRig&)> then;
};

TEST(TypedCharacters, Table) {
    const auto nothing = [](KeyboardRig&) {};
    const auto noSearch = [](KeyboardRig& rig) { EXPECT_EQ(rig.state().openToolID, std::nullopt); };
    const std::vector<Case> cases = {
        {"a precomposed accent opens search", nothing, "\u00e9", true,
         [](KeyboardRig& rig) {
             EXPECT_EQ(rig.state().openToolID, "nimbril.search");
             EXPECT_EQ(rig.state().pendingSearch, "\u00e9");
         }},
        {"a letter and a combining accent are not taken", nothing, "e\u0301", false, noSearch},
        {"a flag is not taken", nothing, "\U0001F1FA\U0001F1F8", false, noSearch},
        {"a digit opens search", nothing, "5", true,
         [](KeyboardRig& rig) { EXPECT_EQ(rig.state().pendingSearch, "5"); }},
        {"a full stop is not taken", nothing, ".", false, noSearch},
        {"a letter of another script opens search", nothing, "\u0436", true,
         [](KeyboardRig& rig) { EXPECT_EQ(rig.state().pendingSearch, "\u0436"); }},
        {"an addable checklist shown as a card beside other units takes entry on the card",
         [](KeyboardRig& rig) {
             rig.post("cl", checklist(true));
             rig.post("x", StatContent{});
             panelOf(rig, {{"cl", PanelSize::Card, {}}, {"x", PanelSize::Row, {}}});
             rig.state().selectedVeskID = "cl";
         },
         "m", true,
         [](KeyboardRig& rig) {
             EXPECT_EQ(rig.state().cardEntryVeskID, "cl");
             EXPECT_EQ(rig.state().entryQuery, "m");
             EXPECT_TRUE(rig.state().isFilteringEntries);
             EXPECT_EQ(rig.state().openVeskID, std::nullopt);
             EXPECT_TRUE(rig.window.controller.needsKeyboard());
         }},
        {"as the panel's only unit its page opens and entry starts there",
         [](KeyboardRig& rig) {
             rig.post("cl", checklist(true));
             panelOf(rig, {{"cl", PanelSize::Card, {}}});
             rig.state().selectedVeskID = "cl";
         },
         "m", true,
         [](KeyboardRig& rig) {
             EXPECT_EQ(rig.state().openVeskID, "cl");
             EXPECT_EQ(rig.state().cardEntryVeskID, std::nullopt);
             EXPECT_EQ(rig.state().entryQuery, "m");
             EXPECT_TRUE(rig.state().isFilteringEntries);
             EXPECT_TRUE(rig.window.controller.needsKeyboard());
         }},
        {"a note that cannot be edited, on its page, without a text action",
         [](KeyboardRig& rig) {
             rig.post("n", NoteContent{"text", false, {}});
             rig.state().openVesk("n", "builtin.test");
         },
         "m", false, [](KeyboardRig& rig) { EXPECT_EQ(rig.state().openToolID, std::nullopt); }},
        {"a clips page starts filtering",
         [](KeyboardRig& rig) {
             rig.post("cp", clips());
             rig.state().openVesk("cp", "builtin.test");
             rig.state().entrySelection = 0;
         },
         "f", true,
         [](KeyboardRig& rig) {
             EXPECT_EQ(rig.state().entryQuery, "f");
             EXPECT_EQ(rig.state().entrySelection, std::nullopt);
             EXPECT_TRUE(rig.state().isFilteringEntries);
         }},
        {"a text action opens its reply with the character",
         [](KeyboardRig& rig) {
             rig.post("a", StatContent{}, {replyAction()});
             rig.state().selectedVeskID = "a";
         },
         "y", true,
         [](KeyboardRig& rig) {
             EXPECT_EQ(rig.state().replyingKey, "a#reply");
             EXPECT_EQ(rig.state().replyingInitialText, "y");
         }},
        {"an item's text action opens under the item's key",
         [](KeyboardRig& rig) {
             ListContent list;
             list.items.push_back({"i1", "Item", {}, {}, {}, {}, {}, {replyAction("i1")}});
             rig.post("l", list);
             rig.state().selectedVeskID = "l";
         },
         "y", true, [](KeyboardRig& rig) { EXPECT_EQ(rig.state().replyingKey, "l#reply@i1"); }},
        {"a text action named after a suggested option edits that option on the card's page",
         [](KeyboardRig& rig) {
             rig.post("a", StatContent{}, {replyAction()});
             rig.suggesting.insert("builtin.test/reply");
             rig.state().selectedVeskID = "a";
         },
         "y", true,
         [](KeyboardRig& rig) {
             EXPECT_EQ(rig.state().openVeskID, "a");
             EXPECT_EQ(rig.state().pendingOptionEdit, (NotchPanelState::OptionEdit{"reply", "y"}));
             EXPECT_EQ(rig.state().replyingKey, std::nullopt);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyboardRig rig;
        c.given(rig);
        EXPECT_EQ(rig.type(c.text), c.taken);
        c.then(rig);
    }
}

TEST(TypedCharacters, ASuggestedOptionOpensTheReplyWhileTheFirstRunIsUp) {
    KeyboardRig rig;
    rig.post("a", StatContent{}, {replyAction()});
    rig.suggesting.insert("builtin.test/reply");
    rig.state().selectedVeskID = "a";
    rig.model.onboarding = std::make_unique<testing::FakeFirstRunKeys>();
    EXPECT_TRUE(rig.keyboard.handleTypedCharacter({0, "y"}));
    EXPECT_EQ(rig.state().replyingKey, "a#reply");
    EXPECT_EQ(rig.state().openVeskID, std::nullopt);
}

struct Move {
    const char* name;
    std::vector<std::string> cards;
    std::vector<std::string> tray;
    std::optional<std::string> vesk;
    std::optional<std::string> tool;
    std::uint32_t key;
    std::optional<std::string> vesk_after;
    std::optional<std::string> tool_after;
};

TEST(KeyboardSelection, MovesOverCardsAndTray) {
    using std::nullopt;
    const std::vector<std::string> abc{"a", "b", "c"};
    const std::vector<std::string> tray{"json"};  // with the all-tools stop after it
    const std::vector<Move> moves = {
        {"an empty panel with a tray selects its first stop",
         {},
         tray,
         nullopt,
         nullopt,
         KeyCode::down,
         nullopt,
         "json"},
        {"an empty panel without a tray selects nothing", {}, {}, nullopt, nullopt, KeyCode::down, nullopt, nullopt},
        {"Down with nothing selected selects the first card", abc, tray, nullopt, nullopt, KeyCode::down, "a", nullopt},
        {"Up with nothing selected selects the last card", abc, tray, nullopt, nullopt, KeyCode::up, "c", nullopt},
        {"a card that left counts as no selection", abc, tray, "gone", nullopt, KeyCode::down, "a", nullopt},
        {"Down moves on", abc, tray, "a", nullopt, KeyCode::down, "b", nullopt},
        {"Down on the last card enters the tray", abc, tray, "c", nullopt, KeyCode::down, nullopt, "json"},
        {"Up on the first card enters the tray at its first stop", abc, tray, "a", nullopt, KeyCode::up, nullopt,
         "json"},
        {"without stops Down on the last wraps", abc, {}, "c", nullopt, KeyCode::down, "a", nullopt},
        {"without stops Up on the first wraps", abc, {}, "a", nullopt, KeyCode::up, "c", nullopt},
        {"Down from the tray selects the first card", abc, tray, nullopt, "nimbril.all-tools", KeyCode::down, "a",
         nullopt},
        {"Up from the tray selects the last card", abc, tray, nullopt, "json", KeyCode::up, "c", nullopt},
        {"leaving the tray with no cards comes back to it",
         {},
         tray,
         nullopt,
         "nimbril.all-tools",
         KeyCode::up,
         nullopt,
         "json"},
        {"Right moves along the tray", abc, tray, nullopt, "json", KeyCode::right, nullopt, "nimbril.all-tools"},
        {"Left on the first stop changes nothing", abc, tray, nullopt, "json", KeyCode::left, nullopt, "json"},
        {"Right on the last stop changes nothing", abc, tray, nullopt, "nimbril.all-tools", KeyCode::right, nullopt,
         "nimbril.all-tools"},
        {"a stop that is gone leaves Left and Right without effect", abc, tray, nullopt, "units", KeyCode::left,
         nullopt, "units"},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.name);
        KeyboardRig rig;
        for (const std::string& id : m.cards) rig.post(id, StatContent{});
        panelOf(rig, {}, m.tray);
        rig.state().selectedVeskID = m.vesk;
        rig.state().selectedToolID = m.tool;
        rig.key(m.key);
        EXPECT_EQ(rig.state().selectedVeskID, m.vesk_after);
        EXPECT_EQ(rig.state().selectedToolID, m.tool_after);
    }
}

// A month card drawn for its whole entry stands for the other cards of its source there (its
// events): the arrows stop only on cards the panel draws.
TEST(KeyboardSelection, CardsAMonthCardStandsForAreNoStops) {
    KeyboardRig rig;
    rig.post("cal", MonthContent{});
    rig.post("event", StatContent{});
    const VeskSource other{"builtin.other", "Other", std::nullopt, std::nullopt};
    rig.post("x", StatContent{}, {}, std::nullopt, &other);
    panelOf(rig, {{"builtin.test", PanelSize::Card, {}}, {"x", PanelSize::Row, {}}});
    const std::vector<std::pair<std::uint32_t, std::optional<std::string>>> presses = {
        {KeyCode::down, "cal"}, {KeyCode::down, "x"}, {KeyCode::down, "cal"}, {KeyCode::up, "x"}, {KeyCode::up, "cal"}};
    for (const auto& [key, selected] : presses) {
        rig.key(key);
        EXPECT_EQ(rig.state().selectedVeskID, selected);
    }
}

TEST(KeyboardSelection, EntriesClampWithoutWrapping) {
    struct Entry {
        const char* name;
        std::optional<int> selected;
        std::uint32_t key;
        std::optional<int> after;
    };
    const Entry entries[] = {
        {"Up with no entry selected selects the first", std::nullopt, KeyCode::up, 0},
        {"Down with no entry selected selects the first", std::nullopt, KeyCode::down, 0},
        {"Down moves on", 0, KeyCode::down, 1},
        {"Down on the last entry keeps it", 2, KeyCode::down, 2},
        {"Up on the first keeps it", 0, KeyCode::up, 0},
    };
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.name);
        KeyboardRig rig;
        rig.post("cl", checklist(false, 3));
        rig.state().openVesk("cl", "builtin.test");
        rig.state().entrySelection = e.selected;
        EXPECT_TRUE(rig.key(e.key));
        EXPECT_EQ(rig.state().entrySelection, e.after);
    }
}

TEST(KeyboardSelection, APageWhoseCardLeftTakesNoTypingOrMoves) {
    KeyboardRig rig;
    rig.state().openVesk("gone", "builtin.test");
    EXPECT_TRUE(rig.key(KeyCode::down));
    EXPECT_EQ(rig.state().entrySelection, std::nullopt);
    EXPECT_FALSE(rig.type("a"));
}

TEST(KeyboardSelection, OpeningFromTheKeyboardSelectsTheFirstEntry) {
    KeyboardRig rig;
    rig.post("cl", checklist(false));
    rig.post("s", StatContent{});
    rig.keyboard.openFromKeyboard(*rig.card("cl"));
    EXPECT_EQ(rig.state().openVeskID, "cl");
    EXPECT_EQ(rig.state().entrySelection, 0);
    rig.keyboard.openFromKeyboard(*rig.card("s"));
    EXPECT_EQ(rig.state().entrySelection, std::nullopt);
}

}  // namespace keyboard_selection_test
}  // namespace nimbril
