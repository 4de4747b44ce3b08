#include "app/notch/search/search_page.h"
#include "keyboard_rig.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace search_page_test {

using testing::button;
using testing::KeyboardRig;
using Section = SearchResult::Section;
using Kind = SearchRowTrailing::Kind;

SearchResult result(std::string id, Section section, SearchResult::Target target, std::string title = "T") {
    SearchResult made{std::move(id), section, std::move(target)};
    made.title = std::move(title);
    return made;
}

ListItem item(std::vector<VeskAction> actions) {
    ListItem made;
    made.id = "i";
    made.title = "Invoice";
    made.actions = std::move(actions);
    return made;
}

VeskAction labelled(std::string id, std::string label, VeskAction::Role role = VeskAction::Role::Default,
                    bool confirm = false) {
    VeskAction made = button(std::move(id), role, confirm);
    made.label = std::move(label);
    return made;
}

TEST(SearchPage, Headings) {
    const std::pair<Section, const char*> cases[] = {
        {Section::vesks, "Vesks"},
        {Section::items, "In your vesks"},
        {Section::actions, "Things to do"},
        {Section::tools, "Tools"},
        {Section::add, "Add to your notch"},
        {Section::directory, "From the directory"},
        {Section::capture, "Or write it down"},
    };
    for (const auto& [section, text] : cases) EXPECT_EQ(SearchPage::heading(section), text);
}

TEST(SearchPage, TrailingByTarget) {
    KeyboardRig rig;
    rig.post("a", StatContent{});
    const VeskPtr card = rig.card("a");
    ChecklistItem open, done;
    done.done = true;
    open.done = std::nullopt;
    ClipItem clip;
    clip.copiedAt = 1234.5;
    CatalogEntry ready{"builtin.shelf", "Shelf"};
    CatalogEntry needing{"builtin.mail", "Mail"};
    needing.missing = {"account"};
    const VeskAction remove = labelled("rm", "Delete", VeskAction::Role::Destructive);
    const VeskAction asking = labelled("ask", "Archive", VeskAction::Role::Default, true);
    const VeskAction pay = labelled("pay", "Pay");
    struct Case {
        const char* name;
        SearchResult::Target target;
        bool inTray;
        SearchRowTrailing want;
    };
    const Case cases[] = {
        {"card", SearchResult::OfVesk{card}, false, {Kind::glance}},
        {"item: first plain action",
         SearchResult::Item{card, item({remove, asking, pay})},
         false,
         {Kind::capsule, "Pay"}},
        {"item: all destructive or confirming", SearchResult::Item{card, item({remove, asking})}, false, {}},
        {"clip", SearchResult::Clip{card, clip}, false, {Kind::time, "", "", 1234.5}},
        {"line", SearchResult::Line{card, "milk"}, false, {Kind::capsule, "Copy"}},
        {"task done", SearchResult::Task{card, done}, false, {Kind::capsule, "Untick"}},
        {"task without a done state", SearchResult::Task{card, open}, false, {Kind::capsule, "Tick Off"}},
        {"file", SearchResult::File{card, "/tmp/x"}, false, {}},
        {"action", SearchResult::Action{card, pay}, false, {}},
        {"tool in the tray", SearchResult::Tool{}, true, {Kind::note, "", "In your tray"}},
        {"tool out of it", SearchResult::Tool{}, false, {}},
        {"add, ready", SearchResult::Add{ready}, false, {Kind::capsule, "Add"}},
        {"add, needing", SearchResult::Add{needing}, false, {Kind::capsule, "Add", "Needs an account"}},
        {"directory", SearchResult::Directory{}, false, {Kind::capsule, "Install\u2026"}},
        {"capture", SearchResult::Capture{card}, false, {Kind::capsule, "Add"}},
    };
    for (const Case& c : cases) {
        const SearchRowTrailing got = SearchPage::trailing(result("x", Section::vesks, c.target), c.inTray);
        EXPECT_EQ(got.kind, c.want.kind) << c.name;
        EXPECT_EQ(got.capsule, c.want.capsule) << c.name;
        EXPECT_EQ(got.note, c.want.note) << c.name;
        EXPECT_EQ(got.copiedAt, c.want.copiedAt) << c.name;
    }
}

// A top hit and two sections: a card with buttons, a tool in the tray, a capture.
struct Fixture {
    Fixture() {
        rig.post("a", StatContent{}, {labelled("go", "Deploy")});
        rig.post("list", ChecklistContent{});
        SearchResult cardHit = result("vesk:a", Section::vesks, SearchResult::OfVesk{rig.card("a")}, "Card a");
        cardHit.subtitle = "runs `make`";
        ToolDescriptor json;
        json.id = "json";
        results.topHit = cardHit;
        results.sections = {
            {Section::tools,
             {result("tool:json", Section::tools, SearchResult::Tool{json}, "JSON"),
              result("tool:units", Section::tools, SearchResult::Tool{}, "Units")}},
            {Section::capture, {result("capture:list", Section::capture, SearchResult::Capture{rig.card("list")})}},
        };
        layout.tools = {"json"};
    }
    KeyboardRig rig;
    SearchResults results;
    NotchLayout layout;
};

TEST(SearchPage, EntriesFooterAndSelection) {
    Fixture f;
    struct Case {
        const char* name;
        int selection;
        std::size_t selected;
        const char* returnHint;
        const char* furtherHint;
    };
    const Case cases[] = {
        {"a card with buttons names its first", 0, 0, "Opens Card a", "Ctrl+1 Deploy"},
        {"a tool in the tray points at the capture", 1, 1, "Opens ", "Ctrl+\u21A9 adds it to Card list"},
        {"the capture names no capture", 3, 3, "Adds it to Card list", ""},
        {"past the end: the last", 9, 3, "Adds it to Card list", ""},
        {"below zero: the first", -4, 0, "Opens Card a", "Ctrl+1 Deploy"},
    };
    for (const Case& c : cases) {
        const SearchPageView page = SearchPage::view("  card ", f.results, c.selection, f.layout);
        ASSERT_TRUE(page.showsResults) << c.name;
        EXPECT_EQ(page.selected, c.selected) << c.name;
        EXPECT_EQ(page.returnHint, c.returnHint) << c.name;
        EXPECT_EQ(page.furtherHint, c.furtherHint) << c.name;
        std::vector<std::string> shape;
        int lit = 0;
        for (const SearchPageEntry& entry : page.entries) {
            if (entry.heading) shape.push_back("# " + *entry.heading);
            if (entry.row) {
                shape.push_back(std::to_string(entry.row->index) + " " + entry.row->title);
                lit += entry.row->isSelected;
                if (entry.row->isSelected) {
                    EXPECT_EQ(entry.row->index, c.selected) << c.name;
                }
            }
        }
        EXPECT_EQ(lit, 1) << c.name;
        EXPECT_EQ(shape, (std::vector<std::string>{"# Top hit", "0 Card a", "# Tools", "1 JSON", "2 Units",
                                                   "# Or write it down", "3 T"}))
            << c.name;
    }
    const SearchPageView page = SearchPage::view("card", f.results, 0, f.layout);
    EXPECT_EQ(page.entries[1].row->subtitle, "runs make") << "code marks are dropped";
    EXPECT_TRUE(page.entries[1].row->isCard);
    EXPECT_TRUE(page.entries[3].row->isInTray);
    EXPECT_EQ(page.entries[3].row->trailing.note, "In your tray");
    EXPECT_FALSE(page.entries[4].row->isInTray);
}

// Two results with one id (a producer may repeat an item id): only the selected position lights.
TEST(SearchPage, RowsSharingAnIdLightOnlyTheSelectedOne) {
    SearchResults results;
    results.sections = {
        {Section::tools,
         {result("same", Section::tools, SearchResult::Tool{}), result("same", Section::tools, SearchResult::Tool{})}}};
    const SearchPageView page = SearchPage::view("t", results, 1, NotchLayout{});
    ASSERT_EQ(page.entries.size(), 3u);
    EXPECT_FALSE(page.entries[1].row->isSelected);
    EXPECT_TRUE(page.entries[2].row->isSelected);
}

TEST(SearchPage, BlankAndUnmatchedQueries) {
    struct Case {
        const char* query;
        bool shows;
        const char* noMatch;
    };
    const Case cases[] = {
        {"", false, ""},
        {"  \t ", false, ""},
        {" zzz ", true, "Nothing here matches \u201Czzz\u201D."},
    };
    for (const Case& c : cases) {
        const SearchPageView page = SearchPage::view(c.query, SearchResults{}, 0, NotchLayout{});
        EXPECT_EQ(page.showsResults, c.shows) << c.query;
        EXPECT_EQ(page.noMatch, c.noMatch) << c.query;
        EXPECT_TRUE(page.entries.empty());
        EXPECT_FALSE(page.selected.has_value());
        EXPECT_EQ(page.returnHint, "");
        EXPECT_EQ(page.furtherHint, "");
    }
}

// An item whose first action is destructive: Return and the capsule name the plain one, Ctrl+1
// the destructive one.
TEST(SearchPage, DestructiveFirstItemAction) {
    KeyboardRig rig;
    rig.post("a", StatContent{});
    SearchResults results;
    results.topHit = result(
        "item", Section::items,
        SearchResult::Item{rig.card("a"),
                           item({labelled("rm", "Delete", VeskAction::Role::Destructive), labelled("pay", "Pay")})});
    const SearchPageView page = SearchPage::view("inv", results, 0, NotchLayout{});
    EXPECT_EQ(page.returnHint, "Pay: Invoice");
    EXPECT_EQ(page.furtherHint, "Ctrl+1 Delete");
    EXPECT_EQ(page.entries[1].row->trailing.capsule, "Pay");
}

}  // namespace search_page_test
}  // namespace nimbril
