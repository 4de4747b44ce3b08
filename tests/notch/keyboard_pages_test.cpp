#include "keyboard_rig.h"

#include <gtest/gtest.h>

#include <functional>

namespace nimbril {
namespace keyboard_pages_test {

using testing::button;
using testing::ctrl;
using testing::KeyboardRig;
using testing::shift;
using Strings = std::vector<std::string>;

// The search page over cards "a", "b" and "c" (three buttons each) and a capture into "c",
// whatever the query; the query "none" finds nothing and "plain" no capture.
struct SearchPage : KeyboardRig {
    SearchPage() {
        for (const char* id : {"a", "b", "c"}) post(id, StatContent{}, {button("one"), button("two"), button("three")});
        keyboard.search = [this](std::string_view query) {
            queries.emplace_back(query);
            SearchResults results;
            if (query == "none") return results;
            SearchResults::Section cards{SearchResult::Section::vesks, {}};
            for (const char* id : {"a", "b", "c"})
                cards.results.push_back({id, SearchResult::Section::vesks, SearchResult::OfVesk{card(id)}});
            results.sections.push_back(cards);
            if (query != "plain")
                results.sections.push_back(
                    {SearchResult::Section::capture,
                     {{"capture", SearchResult::Section::capture, SearchResult::Capture{card("c")}}}});
            return results;
        };
        state().openTool("nimbril.search", ToolInput::none());
        state().searchQuery = "bu";
        // The search field has asked for the keyboard and has it.
        window.controller.setNeedsKeyboard(true);
        model.fieldFocus = true;
    }
    Strings queries;
};

struct PageCase {
    const char* name;
    std::function<void(SearchPage&)> given;
    KeyEvent key;
    bool taken;
    std::function<void(SearchPage&)> then;
};

TEST(SearchKeys, Table) {
    const auto nothing = [](SearchPage&) {};
    const std::vector<PageCase> cases = {
        {"letters typed while the page opens wait",
         [](SearchPage& p) { p.state().pendingSearch = "a"; },
         {0, "b"},
         true,
         [](SearchPage& p) {
             EXPECT_EQ(p.state().pendingSearch, "ab");
             EXPECT_EQ(p.state().searchQuery, "bu");
         }},
        {"Shift going down for a capital leaves the waiting letters waiting",
         [](SearchPage& p) { p.state().pendingSearch = "how do "; },
         {50, "", {.shift = true}, "", true},
         false,
         [](SearchPage& p) {
             EXPECT_EQ(p.state().pendingSearch, "how do ");
             EXPECT_EQ(p.state().searchQuery, "bu");
         }},
        {"letters typed before the field has the keys wait though nothing else does",
         [](SearchPage& p) { p.model.fieldFocus = false; },
         {0, "I", {.shift = true}},
         true,
         [](SearchPage& p) {
             EXPECT_EQ(p.state().pendingSearch, "I");
             EXPECT_EQ(p.state().searchQuery, "bu");
         }},
        {"once the field has the keys and nothing waits, letters are the field's",
         nothing,
         {0, "x"},
         false,
         [](SearchPage& p) {
             EXPECT_EQ(p.state().pendingSearch, "");
             EXPECT_EQ(p.state().searchQuery, "bu");
         }},
        {"the next other key moves them into the query first",
         [](SearchPage& p) {
             p.state().searchQuery = "";
             p.state().pendingSearch = "ab";
         },
         {KeyCode::down},
         true,
         [](SearchPage& p) {
             EXPECT_EQ(p.state().searchQuery, "ab");
             EXPECT_EQ(p.state().pendingSearch, "");
             EXPECT_EQ(p.queries, Strings{"ab"});
             EXPECT_EQ(p.state().searchSelection, 1);
         }},
        {"Down with no results is taken and changes nothing",
         [](SearchPage& p) { p.state().searchQuery = "none"; },
         {KeyCode::down},
         true,
         [](SearchPage& p) {
             EXPECT_EQ(p.state().searchSelection, 0);
             EXPECT_FALSE(p.state().searchSelectionByArrows);
         }},
        {"Down on the last result selects the first",
         [](SearchPage& p) { p.state().searchSelection = 3; },
         {KeyCode::down},
         true,
         [](SearchPage& p) { EXPECT_EQ(p.state().searchSelection, 0); }},
        {"Up on the first selects the last",
         nothing,
         {KeyCode::up},
         true,
         [](SearchPage& p) {
             EXPECT_EQ(p.state().searchSelection, 3);
             EXPECT_TRUE(p.state().searchSelectionByArrows) << "the arrows chose it: it is heard";
         }},
        {"Down wraps from a selection beyond a shrunken list",
         [](SearchPage& p) { p.state().searchSelection = 9; },
         {KeyCode::down},
         true,
         [](SearchPage& p) { EXPECT_EQ(p.state().searchSelection, 2); }},
        {"Return runs the selected result",
         [](SearchPage& p) { p.state().searchSelection = 1; },
         {KeyCode::returnKey, "\r"},
         true,
         [](SearchPage& p) {
             EXPECT_EQ(p.state().openVeskID, "b");
             EXPECT_TRUE(p.state().cameFromSearch);
         }},
        {"Return beyond a shrunken list runs the last result",
         [](SearchPage& p) {
             p.state().searchQuery = "plain";
             p.state().searchSelection = 9;
         },
         {KeyCode::returnKey, "\r"},
         true,
         [](SearchPage& p) { EXPECT_EQ(p.state().openVeskID, "c"); }},
        {"Return with no results is taken and runs nothing",
         [](SearchPage& p) { p.state().searchQuery = "none"; },
         {KeyCode::keypadEnter, "\r"},
         true,
         [](SearchPage& p) { EXPECT_EQ(p.state().openToolID, "nimbril.search"); }},
        {"Ctrl-Return runs the capture whatever is selected",
         [](SearchPage& p) { p.state().searchQuery = "milk"; },
         {KeyCode::returnKey, "\r", ctrl()},
         true,
         [](SearchPage& p) {
             EXPECT_EQ(p.state().addedFromSearchID, "c");
             EXPECT_EQ(p.state().selectedVeskID, "c");
             EXPECT_EQ(p.state().openToolID, std::nullopt);
         }},
        {"Ctrl-Return without a capture runs nothing",
         [](SearchPage& p) { p.state().searchQuery = "plain"; },
         {KeyCode::returnKey, "\r", ctrl()},
         true,
         [](SearchPage& p) {
             EXPECT_EQ(p.state().openToolID, "nimbril.search");
             EXPECT_TRUE(p.calls.empty());
         }},
        {"Ctrl-3 presses the selected result's third button",
         nothing,
         {KeyCode::digit3, "3", ctrl()},
         true,
         [](SearchPage& p) {
             EXPECT_EQ(p.calls, Strings{"perform a three"});
             EXPECT_EQ(p.state().selectedVeskID, "a");
             EXPECT_EQ(p.state().openToolID, std::nullopt);
         }},
        {"Ctrl-3 with no result is taken and does nothing",
         [](SearchPage& p) { p.state().searchQuery = "none"; },
         {KeyCode::digit3, "3", ctrl()},
         true,
         [](SearchPage& p) { EXPECT_TRUE(p.calls.empty()); }},
        {"3 alone goes to the field",
         nothing,
         {KeyCode::digit3, "3"},
         false,
         [](SearchPage& p) { EXPECT_TRUE(p.calls.empty()); }},
        {"Left goes to the field", nothing, {KeyCode::left}, false, nothing},
        {"Escape closes the page and gives the keyboard back",
         nothing,
         {KeyCode::escape, "\x1b"},
         true,
         [](SearchPage& p) {
             EXPECT_EQ(p.state().openToolID, std::nullopt);
             EXPECT_FALSE(p.window.controller.needsKeyboard());
             EXPECT_FALSE(p.window.panel.key);
         }},
        {"the panel keeps the keyboard when the notch was opened from it",
         [](SearchPage& p) { p.window.controller.keepKeyboard(); },
         {KeyCode::escape, "\x1b"},
         true,
         [](SearchPage& p) { EXPECT_TRUE(p.window.panel.key); }},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.name);
        SearchPage page;
        c.given(page);
        EXPECT_EQ(page.keyboard.handleKey(c.key), c.taken);
        c.then(page);
    }
}

// Quick add over an addable checklist "list" and an editable note "note", both placed in the
// panel (only placed cards take a line).
struct QuickAddPage : KeyboardRig {
    QuickAddPage() {
        NotchLayout layout;
        layout.panel = {{"list", PanelSize::Row, {}}, {"note", PanelSize::Row, {}}};
        layouts.setLayout(layout);
        ChecklistContent list;
        list.addable = true;
        post("list", list);
        NoteContent note;
        note.text = "old line";
        note.editable = true;
        post("note", note);
        post("stat", StatContent{});
        state().openTool("nimbril.quick-add", ToolInput::none());
    }
};

struct QuickAddCase {
    const char* name;
    std::function<void(QuickAddPage&)> given;
    KeyEvent key;
    bool taken;
    std::function<void(QuickAddPage&)> then;
};

TEST(QuickAddKeys, Table) {
    const auto focused = [](QuickAddPage& p) {
        p.model.fieldFocus = true;
        p.window.controller.setNeedsKeyboard(true);
    };
    const std::vector<QuickAddCase> cases = {
        {"keys wait until the field has focus",
         [](QuickAddPage&) {},
         {0, "m"},
         true,
         [](QuickAddPage& p) { EXPECT_EQ(p.state().pendingQuickAdd, "m"); }},
        {"the focused field types itself",
         focused,
         {0, "m"},
         false,
         [](QuickAddPage& p) { EXPECT_EQ(p.state().pendingQuickAdd, ""); }},
        {"Return with an empty field sends nothing",
         focused,
         {KeyCode::returnKey, "\r"},
         true,
         [](QuickAddPage& p) {
             EXPECT_TRUE(p.calls.empty());
             EXPECT_TRUE(p.expanded());
             EXPECT_EQ(p.state().openToolID, "nimbril.quick-add");
         }},
        {"Return adds the line to the first target, closes and says so",
         [&](QuickAddPage& p) {
             focused(p);
             p.state().quickAddText = " milk ";
         },
         {KeyCode::returnKey, "\r"},
         true,
         [](QuickAddPage& p) {
             EXPECT_EQ(p.calls, (Strings{"perform list add \"milk\"", "hint Added to Card list"}));
             EXPECT_EQ(p.state().quickAddText, "");
             EXPECT_FALSE(p.expanded());
         }},
        {"Return before the field took the early keys sends both",
         [](QuickAddPage& p) {
             p.state().quickAddText = "mi";
             p.state().pendingQuickAdd = "lk";
         },
         {KeyCode::returnKey, "\r"},
         true,
         [](QuickAddPage& p) {
             EXPECT_EQ(p.calls.front(), "perform list add \"milk\"");
             EXPECT_EQ(p.state().pendingQuickAdd, "");
         }},
        {"a note gets the line on top of its text",
         [&](QuickAddPage& p) {
             focused(p);
             p.state().quickAddTargetID = "note";
             p.state().quickAddText = "new line";
         },
         {KeyCode::keypadEnter, "\r"},
         true,
         [](QuickAddPage& p) { EXPECT_EQ(p.calls.front(), "perform note edit \"new line\nold line\""); }},
        {"a target that is gone counts as the first",
         [&](QuickAddPage& p) {
             focused(p);
             p.state().quickAddTargetID = "gone";
             p.state().quickAddText = "milk";
         },
         {KeyCode::returnKey, "\r"},
         true,
         [](QuickAddPage& p) { EXPECT_EQ(p.calls.front(), "perform list add \"milk\""); }},
        {"Tab moves to the next target",
         focused,
         {KeyCode::tab, "\t"},
         true,
         [](QuickAddPage& p) { EXPECT_EQ(p.state().quickAddTargetID, "note"); }},
        {"Shift-Tab on the first selects the last",
         focused,
         {KeyCode::tab, "\t", shift()},
         true,
         [](QuickAddPage& p) { EXPECT_EQ(p.state().quickAddTargetID, "note"); }},
        {"Tab on the last wraps to the first",
         [&](QuickAddPage& p) {
             focused(p);
             p.state().quickAddTargetID = "note";
         },
         {KeyCode::tab, "\t"},
         true,
         [](QuickAddPage& p) { EXPECT_EQ(p.state().quickAddTargetID, "list"); }},
        {"Tab with a single target changes nothing",
         [&](QuickAddPage& p) {
             focused(p);
             p.store.remove("note");
         },
         {KeyCode::tab, "\t"},
         true,
         [](QuickAddPage& p) { EXPECT_EQ(p.state().quickAddTargetID, std::nullopt); }},
        {"Return with no targets is taken",
         [&](QuickAddPage& p) {
             focused(p);
             p.store.remove("note");
             p.store.remove("list");
             p.state().quickAddText = "milk";
         },
         {KeyCode::returnKey, "\r"},
         true,
         [](QuickAddPage& p) {
             EXPECT_TRUE(p.calls.empty());
             EXPECT_EQ(p.state().quickAddText, "milk");
         }},
        {"Escape closes the notch",
         focused,
         {KeyCode::escape, "\x1b"},
         true,
         [](QuickAddPage& p) { EXPECT_FALSE(p.expanded()); }},
    };
    for (const QuickAddCase& c : cases) {
        SCOPED_TRACE(c.name);
        QuickAddPage page;
        c.given(page);
        EXPECT_EQ(page.keyboard.handleKey(c.key), c.taken);
        c.then(page);
    }
}

}  // namespace keyboard_pages_test
}  // namespace nimbril
