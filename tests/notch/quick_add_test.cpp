#include "app/notch/quick_add/quick_add.h"
#include "app/notch/search/notch_search.h"
#include "keyboard_rig.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace {

using testing::KeyboardRig;
using Strings = std::vector<std::string>;

LayoutContent checklist(std::optional<bool> addable) {
    ChecklistContent content;
    content.addable = addable;
    return content;
}

LayoutContent note(std::optional<bool> editable) {
    NoteContent content;
    content.text = "top";
    content.editable = editable;
    return content;
}

Strings ids(const std::vector<VeskPtr>& vesks) {
    Strings out;
    for (const VeskPtr& vesk : vesks) out.push_back(vesk->payload.id);
    return out;
}

TEST(QuickAdd, TargetsAreCardsThatTakeALinePlacedOnesFirst) {
    KeyboardRig rig;
    rig.post("list", checklist(true));
    rig.post("fixed", checklist(std::nullopt));
    rig.post("note", note(true));
    rig.post("readonly", note(false));
    rig.post("stat", StatContent{});
    EXPECT_EQ(ids(QuickAdd::targets(rig.store.vesks(), NotchLayout{})), (Strings{"list", "note"}));
    NotchLayout layout;
    layout.right = {{"note", EarRule::Always, ChipStyle::Icon}};
    EXPECT_EQ(ids(QuickAdd::targets(rig.store.vesks(), layout)), (Strings{"note", "list"}));
    NotchLayout bySource;
    bySource.panel = {{"builtin.test", PanelSize::Row, {}}};
    EXPECT_EQ(ids(QuickAdd::targets(rig.store.vesks(), bySource)), (Strings{"list", "note"}));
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

TEST(NotchSearch, FindsCardsToolsAndCapturesForEveryWordOfTheQuery) {
    KeyboardRig rig;
    rig.post("build", StatContent{});
    rig.post("list", checklist(true));
    EXPECT_TRUE(NotchSearch::results("   ", rig.data).flat().empty());
    Strings found;
    for (const SearchResult& result : NotchSearch::results("CARD bui", rig.data).flat()) found.push_back(result.id);
    EXPECT_EQ(found, (Strings{"vesk:build", "capture:list"}));
    found.clear();
    for (const SearchResult& result : NotchSearch::results("tool js", rig.data).flat()) found.push_back(result.id);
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

}  // namespace
}  // namespace nimbril
