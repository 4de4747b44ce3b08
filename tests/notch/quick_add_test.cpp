#include "app/notch/quick_add/quick_add.h"
#include "app/notch/search/notch_search.h"
#include "keyboard_rig.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace quick_add_test {

using testing::KeyboardRig;
using Strings = std::vector<std::string>;

LayoutContent checklist(std::optional<bool> addable) {
    ChecklistContent content;
    content.addable = addable;
    return content;
}

LayoutContent note(std::optional<bool> editable, std::string text = "top") {
    NoteContent content;
    content.text = std::move(text);
    content.editable = editable;
    return content;
}

Strings ids(const std::vector<VeskPtr>& vesks) {
    Strings out;
    for (const VeskPtr& vesk : vesks) out.push_back(vesk->payload.id);
    return out;
}

TEST(QuickAdd, TargetsArePlacedCardsThatTakeALine) {
    KeyboardRig rig;
    rig.post("list", checklist(true));
    rig.post("fixed", checklist(std::nullopt));
    rig.post("note", note(true));
    rig.post("readonly", note(false));
    rig.post("stat", StatContent{});
    EXPECT_EQ(ids(QuickAdd::targets(rig.store.vesks(), NotchLayout{})), Strings{});
    NotchLayout layout;
    layout.right = {{"note", EarRule::Always, ChipStyle::Icon}};
    EXPECT_EQ(ids(QuickAdd::targets(rig.store.vesks(), layout)), (Strings{"note"}));
    NotchLayout bySource;
    bySource.panel = {{"builtin.test", PanelSize::Row, {}}};
    EXPECT_EQ(ids(QuickAdd::targets(rig.store.vesks(), bySource)), (Strings{"list", "note"}));
}

TEST(QuickAdd, TargetsRankTheBuiltInChecklistThenNotesThenByPlace) {
    const VeskSource checklists{"builtin.checklist", "Checklist", std::nullopt, std::nullopt};
    const VeskSource notes{"builtin.notes", "Notes", std::nullopt, std::nullopt};
    const VeskSource shared{"dev.shared", "Shared", std::nullopt, std::nullopt};
    struct Card {
        std::string id;
        const VeskSource* source;  // the rig's own when none
    };
    struct Case {
        const char* name;
        std::vector<Card> cards;  // posted in this order
        std::vector<std::string> panel, left, right;
        Strings targets;
    };
    const Case cases[] = {
        {"the built-in checklist, then notes, wherever they sit",
         {{"other", nullptr}, {"n", &notes}, {"c", &checklists}},
         {"other"},
         {"builtin.notes"},
         {"c"},
         {"c", "n", "other"}},
        {"panel before the left ear, whatever the store's order",
         {{"l", nullptr}, {"p", nullptr}},
         {"p"},
         {"l"},
         {},
         {"p", "l"}},
        {"left ear before the right ear", {{"r", nullptr}, {"l", nullptr}}, {}, {"l"}, {"r"}, {"l", "r"}},
        {"the first key decides", {{"a", nullptr}, {"b", nullptr}}, {"b", "x"}, {"a"}, {"b"}, {"b", "a"}},
        {"one source key keeps the store's order",
         {{"s2", &shared}, {"s1", &shared}},
         {"dev.shared"},
         {},
         {},
         {"s2", "s1"}},
        {"an unplaced card is no target", {{"a", nullptr}, {"b", nullptr}}, {"a"}, {}, {}, {"a"}},
    };
    for (const Case& c : cases) {
        KeyboardRig rig;
        for (const Card& card : c.cards) rig.post(card.id, checklist(true), {}, std::nullopt, card.source);
        NotchLayout layout;
        for (const std::string& key : c.panel) layout.panel.push_back({key, PanelSize::Row, {}});
        for (const std::string& key : c.left) layout.left.push_back({key, EarRule::Always, ChipStyle::Icon});
        for (const std::string& key : c.right) layout.right.push_back({key, EarRule::Always, ChipStyle::Icon});
        Strings given = ids(rig.store.vesks());
        EXPECT_EQ(ids(QuickAdd::targets(rig.store.vesks(), layout)), c.targets)
            << c.name << " (store order " << ::testing::PrintToString(given) << ")";
    }
}

TEST(QuickAdd, Placeholders) {
    ChecklistContent own;
    own.placeholder = "New task";
    struct Case {
        const char* name;
        LayoutContent content;
        std::string placeholder;
    };
    const Case cases[] = {
        {"a checklist's own", own, "New task"},
        {"a checklist without one", checklist(true), "Add an item"},
        {"a note", note(true), "Add a line to the top"},
        {"any other card", StatContent{}, "Add a line to the top"},
    };
    for (const Case& c : cases) {
        KeyboardRig rig;
        rig.post("c", c.content);
        EXPECT_EQ(QuickAdd::placeholder(*rig.card("c")), c.placeholder) << c.name;
    }
}

TEST(QuickAdd, AddSendsTheTrimmedLine) {
    struct Case {
        const char* name;
        LayoutContent content;
        std::string text;
        bool sent;
        Strings calls;
    };
    const Case cases[] = {
        {"a checklist gets add", checklist(true), "  milk\n", true, {"perform c add \"milk\""}},
        {"a note gets the line on top", note(true), "new", true, {"perform c edit \"new\ntop\""}},
        {"an empty line is not sent", checklist(true), " \n\t", false, {}},
        {"spaces around the line go", checklist(true), "  buy milk  ", true, {"perform c add \"buy milk\""}},
        {"breaks and tabs become single spaces",
         checklist(true),
         "buy\n\nmilk\tand\r\neggs",
         true,
         {"perform c add \"buy milk and eggs\""}},
        {"only spaces send nothing", checklist(true), "   ", false, {}},
        {"a line on top of a note",
         note(true, "eggs"),
         "call the bank",
         true,
         {"perform c edit \"call the bank\neggs\""}},
        {"an empty note gets the line alone",
         note(true, ""),
         "call the bank",
         true,
         {"perform c edit \"call the bank\""}},
        {"a note's line is made one line too",
         note(true, "eggs"),
         " call\nthe bank ",
         true,
         {"perform c edit \"call the bank\neggs\""}},
        {"nothing is put on a note for a blank line", note(true, "eggs"), "  \n ", false, {}},
        {"a checklist that takes no items", checklist(false), "milk", false, {}},
        {"a note that cannot be edited", note(std::nullopt), "milk", false, {}},
        {"any other card", StatContent{}, "milk", false, {}},
    };
    for (const Case& c : cases) {
        KeyboardRig rig;
        rig.post("c", c.content);
        EXPECT_EQ(QuickAdd::add(c.text, *rig.card("c"), rig.keyboard.interactions), c.sent) << c.name;
        EXPECT_EQ(rig.calls, c.calls) << c.name;
    }
}

TEST(QuickAdd, TheConfirmationSaysWhenTheChecklistKeptOnlyTheFirst200Characters) {
    const VeskSource checklists{"builtin.checklist", "Checklist", std::nullopt, std::nullopt};
    const std::string exactly(200, 'a');
    // 201 characters of which the last is "é" written as two code points.
    const std::string longer = std::string(200, 'a') + "e\u0301";
    const std::string cut = "Added to Card c, cut to its first 200 characters";
    struct Case {
        const char* name;
        const VeskSource* source;  // the rig's own when none
        LayoutContent content;
        std::string text;
        std::string said;
    };
    const Case cases[] = {
        {"a line the checklist keeps whole", &checklists, checklist(true), exactly, "Added to Card c"},
        {"spaces around it do not count", &checklists, checklist(true), "  " + exactly + " \n", "Added to Card c"},
        {"one character more is cut", &checklists, checklist(true), longer, cut},
        {"a line made one line first", &checklists, checklist(true),
         std::string(100, 'a') + "\n" + std::string(100, 'b'), cut},
        {"another source's checklist keeps what it keeps", nullptr, checklist(true), longer, "Added to Card c"},
        {"a note keeps the whole line", &checklists, note(true), longer, "Added to Card c"},
    };
    for (const Case& c : cases) {
        KeyboardRig rig;
        rig.post("c", c.content, {}, std::nullopt, c.source);
        EXPECT_EQ(QuickAdd::confirmation(c.text, *rig.card("c")), c.said) << c.name;
    }
}

TEST(NotchSearch, FindsCardsToolsAndCapturesForEveryWordOfTheQuery) {
    KeyboardRig rig;
    rig.post("build", StatContent{});
    rig.post("list", checklist(true));
    NotchLayout layout;
    layout.panel = {{"list", PanelSize::Row, {}}};
    rig.layouts.setLayout(layout);
    EXPECT_TRUE(NotchSearch::results("   ", rig.data, rig.dataWiring.directory).flat().empty());
    Strings found;
    for (const SearchResult& result : NotchSearch::results("CARD bui", rig.data, rig.dataWiring.directory).flat())
        found.push_back(result.id);
    EXPECT_EQ(found, (Strings{"vesk:build", "capture:list"}));
    found.clear();
    for (const SearchResult& result : NotchSearch::results("tool js", rig.data, rig.dataWiring.directory).flat())
        found.push_back(result.id);
    EXPECT_EQ(found, (Strings{"tool:json", "capture:list"}));
}

TEST(SearchResult, CardsAndButtonsOfEachTarget) {
    KeyboardRig rig;
    VeskAction go;
    go.id = "go";
    rig.post("a", StatContent{}, {go});
    const VeskPtr card = rig.card("a");
    ListItem item;
    item.id = "i";
    item.actions = {go, go};
    EXPECT_EQ((SearchResult{"", SearchResult::Section::vesks, SearchResult::OfVesk{card}}).buttons().size(), 1u);
    EXPECT_EQ((SearchResult{"", SearchResult::Section::vesks, SearchResult::Item{card, item}}).buttons().size(), 2u);
    EXPECT_TRUE((SearchResult{"", SearchResult::Section::vesks, SearchResult::Action{card, go}}).buttons().empty());
    EXPECT_EQ((SearchResult{"", SearchResult::Section::vesks, SearchResult::Capture{card}}).vesk(), card);
    EXPECT_EQ((SearchResult{"", SearchResult::Section::vesks, SearchResult::Tool{}}).vesk(), nullptr);
}

}  // namespace quick_add_test
}  // namespace nimbril
