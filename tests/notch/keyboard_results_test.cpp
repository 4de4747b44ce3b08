#include "keyboard_rig.h"

#include <gtest/gtest.h>

#include <functional>

namespace nimbril {
namespace keyboard_results_test {

using testing::button;
using testing::ctrl;
using testing::KeyboardRig;
using Strings = std::vector<std::string>;

ListItem row(const std::string& id, std::vector<VeskAction> actions, std::optional<std::string> url = std::nullopt) {
    ListItem item;
    item.id = id;
    item.title = "Row " + id;
    item.actions = std::move(actions);
    item.url = std::move(url);
    return item;
}

ClipItem clip(std::string id, std::string preview) {
    ClipItem made;
    made.id = std::move(id);
    made.preview = std::move(preview);
    return made;
}

// Cards: "a" a stat with two buttons, "l" a list, "cl" a checklist, "n" a note, "f" a files card
// and "cp" clips.
struct Results : KeyboardRig {
    Results() {
        post("a", StatContent{}, {button("one"), button("two")});
        ListContent list;
        list.items = {row("i1", {button("open", VeskAction::Role::Default, false, "i1")}),
                      row("i2", {}, "https://example.com/i2"), row("i3", {})};
        post("l", list);
        ChecklistContent checklist;
        checklist.items = {{"t1", "One", {}, {}}, {"t2", "Two", true, {}}};
        post("cl", checklist);
        NoteContent note;
        note.text = "- buy milk";
        note.editable = true;
        post("n", note);
        post("f", FilesContent{{"file:///home/me/My%20File.txt", "/home/me/plain.txt", "https://example.com/x"}});
        ClipsContent clips;
        clips.clips = {clip("c1", "hello world"), clip("c2", "goodbye")};
        post("cp", clips);
        state().openTool("nimbril.search", ToolInput::none());
        state().searchQuery = "milk";
        window.controller.setNeedsKeyboard(true);
        keyboard.interactions.perform = [this](const Vesk& vesk, const VeskAction& pressed,
                                               const std::optional<std::string>& text) {
            calls.push_back("perform " + vesk.payload.id + " " + pressed.key() + (text ? " \"" + *text + "\"" : "") +
                            " on page " + state().openVeskID.value_or("-"));
        };
    }
    SearchResult result(SearchResult::Target target) { return {"r", SearchResult::Section::vesks, std::move(target)}; }
};

struct Case {
    const char* name;
    std::function<SearchResult(Results&)> result;
    std::optional<std::size_t> button;
    std::function<void(Results&)> then;
};

TEST(SearchResults, EachTargetKind) {
    const std::vector<Case> cases = {
        {"a card opens on its page", [](Results& r) { return r.result(SearchResult::OfVesk{r.card("cl")}); },
         std::nullopt,
         [](Results& r) {
             EXPECT_EQ(r.state().openVeskID, "cl");
             EXPECT_TRUE(r.state().cameFromSearch);
             EXPECT_EQ(r.state().entrySelection, 0);
             EXPECT_TRUE(r.expanded());
         }},
        {"an item presses its first plain button on the card's page",
         [](Results& r) {
             return r.result(
                 SearchResult::Item{r.card("l"), row("i1", {button("open", VeskAction::Role::Default, false, "i1")})});
         },
         std::nullopt,
         [](Results& r) {
             EXPECT_EQ(r.calls, Strings{"perform l open@i1 on page l"});
             EXPECT_TRUE(r.state().cameFromSearch);
         }},
        {"an item without a plain button opens its link and closes",
         [](Results& r) {
             return r.result(SearchResult::Item{r.card("l"), row("i2", {}, "https://example.com/i2")});
         },
         std::nullopt,
         [](Results& r) {
             EXPECT_EQ(r.calls, Strings{"openURL https://example.com/i2"});
             EXPECT_FALSE(r.expanded());
         }},
        {"an item with neither opens the card",
         [](Results& r) {
             return r.result(SearchResult::Item{r.card("l"), row("i3", {})});
         },
         std::nullopt,
         [](Results& r) {
             EXPECT_TRUE(r.calls.empty());
             EXPECT_EQ(r.state().openVeskID, "l");
         }},
        {"a clip is copied at once and the notch closes",
         [](Results& r) {
             return r.result(SearchResult::Clip{r.card("cp"), clip("c2", "goodbye")});
         },
         std::nullopt,
         [](Results& r) {
             EXPECT_EQ(r.calls, Strings{"perform cp copy:c2 on page -"});
             EXPECT_FALSE(r.expanded());
         }},
        {"a note line goes to the clipboard in its copied form",
         [](Results& r) {
             return r.result(SearchResult::Line{r.card("n"), "  - buy milk "});
         },
         std::nullopt,
         [](Results& r) {
             EXPECT_EQ(r.pasteboard.text, "buy milk");
             EXPECT_FALSE(r.expanded());
         }},
        {"an open task is ticked and selected",
         [](Results& r) {
             return r.result(SearchResult::Task{r.card("cl"), {"t1", "One", {}, {}}});
         },
         std::nullopt,
         [](Results& r) {
             EXPECT_EQ(r.calls, Strings{"perform cl check@t1 on page cl"});
             EXPECT_EQ(r.state().entrySelection, 0);
         }},
        {"a done task is unticked",
         [](Results& r) {
             return r.result(SearchResult::Task{r.card("cl"), {"t2", "Two", true, {}}});
         },
         std::nullopt,
         [](Results& r) {
             EXPECT_EQ(r.calls, Strings{"perform cl uncheck@t2 on page cl"});
             EXPECT_EQ(r.state().entrySelection, 1);
         }},
        {"a file is shown in the file manager",
         [](Results& r) {
             return r.result(SearchResult::File{r.card("f"), "file:///home/me/My%20File.txt"});
         },
         std::nullopt,
         [](Results& r) {
             EXPECT_EQ(r.files.revealed, std::vector<std::filesystem::path>{"/home/me/My File.txt"});
             EXPECT_FALSE(r.expanded());
         }},
        {"an action is pressed with the card selected in the panel",
         [](Results& r) {
             return r.result(SearchResult::Action{r.card("a"), button("two")});
         },
         std::nullopt,
         [](Results& r) {
             EXPECT_EQ(r.calls, Strings{"perform a two on page -"});
             EXPECT_EQ(r.state().selectedVeskID, "a");
             EXPECT_EQ(r.state().openToolID, std::nullopt);
         }},
        {"a tool opens, remembering the search",
         [](Results& r) { return r.result(SearchResult::Tool{testing::toolSpec("json")}); }, std::nullopt,
         [](Results& r) {
             EXPECT_EQ(r.state().openToolID, "json");
             EXPECT_TRUE(r.state().cameFromSearch);
             EXPECT_FALSE(r.window.controller.needsKeyboard());
         }},
        {"a capture adds the query and selects the card",
         [](Results& r) { return r.result(SearchResult::Capture{r.card("n")}); }, std::nullopt,
         [](Results& r) {
             EXPECT_EQ(r.calls, Strings{"perform n edit \"milk\n- buy milk\" on page -"});
             EXPECT_EQ(r.state().addedFromSearchID, "n");
             EXPECT_EQ(r.state().selectedVeskID, "n");
             EXPECT_EQ(r.state().openToolID, std::nullopt);
         }},
        {"a capture with an empty query still records the card",
         [](Results& r) {
             r.state().searchQuery = "";
             return r.result(SearchResult::Capture{r.card("n")});
         },
         std::nullopt,
         [](Results& r) {
             EXPECT_TRUE(r.calls.empty());
             EXPECT_EQ(r.state().addedFromSearchID, "n");
             EXPECT_EQ(r.state().selectedVeskID, "n");
         }},
        {"Ctrl-1 on an item result shows the card's page before the press",
         [](Results& r) {
             return r.result(
                 SearchResult::Item{r.card("l"), row("i1", {button("open", VeskAction::Role::Default, false, "i1")})});
         },
         0, [](Results& r) { EXPECT_EQ(r.calls, Strings{"perform l open@i1 on page l"}); }},
        {"Ctrl-2 on a card result only selects the card",
         [](Results& r) { return r.result(SearchResult::OfVesk{r.card("a")}); }, 1,
         [](Results& r) {
             EXPECT_EQ(r.calls, Strings{"perform a two on page -"});
             EXPECT_EQ(r.state().selectedVeskID, "a");
         }},
        {"a button index beyond the buttons does nothing",
         [](Results& r) { return r.result(SearchResult::OfVesk{r.card("a")}); }, 4,
         [](Results& r) {
             EXPECT_TRUE(r.calls.empty());
             EXPECT_EQ(r.state().openToolID, "nimbril.search");
         }},
        {"a button index on another kind of result does nothing",
         [](Results& r) {
             return r.result(SearchResult::Action{r.card("a"), button("two")});
         },
         0, [](Results& r) { EXPECT_TRUE(r.calls.empty()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Results r;
        r.keyboard.run(c.result(r), c.button);
        c.then(r);
    }
}

TEST(SearchResults, AClickedResultLeavesThePanelKey) {
    Results r;
    r.window.controller.notchInteractions().runSearchResult(r.result(SearchResult::OfVesk{r.card("a")}), std::nullopt);
    EXPECT_FALSE(r.window.controller.needsKeyboard());
    EXPECT_TRUE(r.window.panel.key);
    EXPECT_TRUE(r.window.controller.openedViaKeyboard());
}

TEST(SearchResults, ADirectoryListingIsShownInTheDirectory) {
    Results r;
    std::vector<std::optional<std::string>> shown;
    r.dataWiring.directory.onOpenInDirectory = [&](const std::optional<std::string>& id) { shown.push_back(id); };
    r.keyboard.run(r.result(SearchResult::Directory{{"dev.x"}}), std::nullopt);
    EXPECT_EQ(shown, (std::vector<std::optional<std::string>>{"dev.x"}));
    EXPECT_EQ(r.state().openToolID, "nimbril.search");
}

TEST(SearchResults, ATickedTaskShowsAtOnceBeforeItsSourceAnswers) {
    Results r;
    r.keyboard.interactions.perform = [&r](const Vesk& vesk, const VeskAction& pressed,
                                           const std::optional<std::string>&) {
        r.store.beginPress(pressed, vesk.payload.id);
    };
    r.keyboard.run(r.result(SearchResult::Task{r.card("cl"), {"t1", "One", {}, {}}}), std::nullopt);
    r.keyboard.run(r.result(SearchResult::Task{r.card("cl"), {"t2", "Two", true, {}}}), std::nullopt);
    const VeskPtr card = r.card("cl");
    const auto shown = card->payload.content.as<ChecklistContent>()->shown(card->pressed).items;
    EXPECT_TRUE(shown[0].isDone());
    EXPECT_FALSE(shown[1].isDone());
}

struct Placement {
    const char* name;
    std::optional<DefaultPlacement> placement;
    std::vector<EarItem> left, right;
    std::vector<EarItem> leftAfter, rightAfter;
};

TEST(SearchResults, AddingACatalogEntryRespectsEarRoom) {
    const EarItem inLeft{"builtin.timer", EarRule::Always, ChipStyle::Value};
    std::vector<EarItem> fullRight;
    for (int i = 0; i < 5; ++i) fullRight.push_back({"other" + std::to_string(i), EarRule::Always, ChipStyle::Icon});
    const DefaultPlacement right{LayoutSide::Right, EarRule::Alerts, PanelSize::Card};
    const Placement cases[] = {
        {"moves to the end of the right ear keeping its style and taking the rule",
         right,
         {inLeft},
         {},
         {},
         {{"builtin.timer", EarRule::Alerts, ChipStyle::Value}}},
        {"a full ear: it stays and is only added to the panel", right, {inLeft}, fullRight, {inLeft}, fullRight},
        {"not in an ear before: the icon and value style",
         right,
         {},
         {},
         {},
         {{"builtin.timer", EarRule::Alerts, ChipStyle::IconAndValue}}},
        {"no default placement: only the panel", std::nullopt, {inLeft}, {}, {inLeft}, {}},
    };
    for (const Placement& c : cases) {
        SCOPED_TRACE(c.name);
        Results r;
        NotchLayout layout;
        layout.left = c.left;
        layout.right = c.right;
        layout.panel = {{"first", PanelSize::Row, {}}};
        r.layouts.setLayout(layout);
        CatalogEntry entry;
        entry.id = "builtin.timer";
        entry.defaultPlacement = c.placement;
        r.keyboard.run(r.result(SearchResult::Add{entry}), std::nullopt);
        const NotchLayout& now = r.layouts.layout();
        EXPECT_EQ(now.left, c.leftAfter);
        EXPECT_EQ(now.right, c.rightAfter);
        ASSERT_EQ(now.panel.size(), 2u);
        EXPECT_EQ(now.panel.back().key, "builtin.timer");
        EXPECT_EQ(now.panel.back().size, c.placement ? PanelSize::Card : PanelSize::Row);
        EXPECT_EQ(r.state().openToolID, std::nullopt);
        EXPECT_TRUE(r.expanded());
    }
}

struct Entry {
    const char* name;
    std::string card;
    std::size_t index;
    std::string filter;
    Strings calls;
    bool open;
};

TEST(CardEntries, UsingEachLayoutsEntries) {
    const Entry entries[] = {
        {"a checklist ticks the item at that index of the full list",
         "cl",
         0,
         "",
         {"perform cl check@t1 on page -"},
         true},
        {"a done item is unticked", "cl", 1, "", {"perform cl uncheck@t2 on page -"}, true},
        {"a list row presses its first plain button", "l", 0, "", {"perform l open@i1 on page -"}, true},
        {"a list row without buttons opens its link and closes", "l", 1, "", {"openURL https://example.com/i2"}, false},
        {"a list row without buttons or link does nothing", "l", 2, "", {}, true},
        {"a clip of the filtered list is copied", "cp", 0, "good", {"perform cp copy:c2 on page -"}, false},
        {"an index outside the entries does nothing", "cp", 1, "good", {}, true},
        {"a layout without entries does nothing", "a", 0, "", {}, true},
    };
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.name);
        Results r;
        r.state().entryQuery = e.filter;
        r.keyboard.useEntry(e.index, *r.card(e.card));
        EXPECT_EQ(r.calls, e.calls);
        EXPECT_EQ(r.expanded(), e.open);
    }
}

TEST(CardEntries, FilesAreShownOnlyWhenTheyAreLocal) {
    const std::vector<std::filesystem::path> none;
    for (std::size_t index : {0u, 1u, 2u}) {
        Results r;
        r.keyboard.useEntry(index, *r.card("f"));
        const std::vector<std::filesystem::path> expected =
            index == 0   ? std::vector<std::filesystem::path>{"/home/me/My File.txt"}
            : index == 1 ? std::vector<std::filesystem::path>{"/home/me/plain.txt"}
                         : none;
        EXPECT_EQ(r.files.revealed, expected) << index;
        EXPECT_FALSE(r.expanded());
    }
}

TEST(CardEntries, ReturnOnAFilteredClipsPageCopiesTheSelectedFilteredClip) {
    Results r;
    r.state().closeTool();
    r.window.controller.keepKeyboard();
    r.window.controller.setNeedsKeyboard(false);
    r.state().openVesk("cp", "builtin.test");
    r.state().entryQuery = "good";
    r.state().entrySelection = 0;
    EXPECT_TRUE(r.key(KeyCode::returnKey, "\r"));
    EXPECT_EQ(r.calls, Strings{"perform cp copy:c2 on page cp"});
}

}  // namespace keyboard_results_test
}  // namespace nimbril
