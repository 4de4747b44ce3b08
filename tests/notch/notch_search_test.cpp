#include "app/layout/layout_store.h"
#include "app/model/store/vesk_store.h"
#include "app/notch/notch_data.h"
#include "app/notch/search/notch_search.h"
#include "app/tools/tool_registry.h"
#include "tests/store/store_test_support.h"
#include "tests/support/notch_data_wiring.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace notch_search_test {

using Strings = std::vector<std::string>;
using testing::kWednesday10;
using testing::makePayload;

ToolDescriptor tool(std::string id, std::string title, std::string summary, ToolCategory category) {
    ToolDescriptor made;
    made.id = std::move(id);
    made.title = std::move(title);
    made.icon = "wrench";
    made.summary = std::move(summary);
    made.category = category;
    return made;
}

VeskAction action(std::string id, std::string label, VeskAction::Role role = VeskAction::Role::Default,
                  bool confirm = false) {
    VeskAction made;
    made.id = std::move(id);
    made.label = std::move(label);
    made.role = role;
    if (confirm) made.confirm = true;
    return made;
}

ClipItem clip(std::string id, std::string preview, ClipItem::Kind kind) {
    ClipItem made;
    made.id = std::move(id);
    made.preview = std::move(preview);
    made.kind = kind;
    return made;
}

// A panel with a list, a checklist with a pending tick, a note, a clipboard, a files card, a card
// with buttons and two lamps; a card and a note only in the ears; tools, catalog and directory.
struct SearchRig {
    SearchRig() {
        ListContent list;
        ListItem invoice;
        invoice.id = "i1";
        invoice.title = "Invoice from Apex";
        invoice.subtitle = "Due Friday";
        ListItem lunch;
        lunch.id = "i2";
        lunch.title = "Lunch plans";
        list.items = {invoice, lunch};
        post("inbox", "Inbox", list, mail);

        ChecklistContent groceries;
        groceries.addable = true;
        groceries.items = {{"t1", "Buy milk", {}, {}}, {"t2", "Bread", false, "Wholemeal"}};
        post("groceries", "Groceries", groceries, checklists);
        VeskAction tick = action("check", "Done");
        tick.itemID = "t2";
        store.beginPress(tick, "groceries");

        NoteContent memo;
        memo.text = "milk one\nmilk two\n\nmilk three\nmilk four\nmilk five";
        memo.editable = true;
        post("memo", "Memo", memo, notes, "note.text");

        ClipsContent clips;
        clips.clips = {clip("c1", "zebra one", ClipItem::Kind::Link), clip("c2", "zebra two", ClipItem::Kind::Image),
                       clip("c3", "zebra three", ClipItem::Kind::Files), clip("c4", "zebra four", ClipItem::Kind::Text),
                       clip("c5", "plain", ClipItem::Kind::Text)};
        clips.clips[0].app = "Browser";
        post("clips", "Clipboard", clips, clipboard);

        post("files", "Downloads", FilesContent{{"file:///home/me/Report%20final.pdf", "/home/me/notes.txt"}}, test);
        post("deploy", "Deploy", StatContent{}, test, std::nullopt,
             {action("ship", "Ship it"), action("drop", "Drop database", VeskAction::Role::Destructive),
              action("pay", "Pay invoice", VeskAction::Role::Primary, true)});
        post("oldlamp", "Old lamp", StatContent{}, test);
        post("lamp", "Lamp", StatContent{}, test);
        post("weather", "Weather", StatContent{}, test);
        NoteContent errands;
        errands.editable = true;
        post("errands", "Errands", errands, test);

        NotchLayout layout;
        for (const char* key : {"memo", "groceries", "oldlamp", "lamp"})
            layout.panel.push_back({key, PanelSize::Row, {}});
        layout.left = {{"weather", EarRule::Always, ChipStyle::Icon}};
        layout.right = {{"errands", EarRule::Always, ChipStyle::Icon}};
        layouts.setLayout(layout);

        dataWiring.catalog.entries = [] {
            CatalogEntry shelf;
            shelf.id = "builtin.shelf";
            shelf.title = "Shelf";
            shelf.icon = "tray";
            shelf.summary = "Files you keep";
            CatalogEntry json = shelf;
            json.id = "json";
            json.title = "JSON";
            json.kind = CatalogEntry::Kind::tool;
            CatalogEntry weather = shelf;
            weather.id = "weather";
            weather.title = "Weather";
            return std::vector<CatalogEntry>{shelf, json, weather};
        };
        dataWiring.directory.listings = [] {
            DirectoryListing gadgets;
            gadgets.id = "gadgets";
            gadgets.title = "Gadgets";
            gadgets.author = "Jo";
            gadgets.repo = "acme/widgets";
            gadgets.description = "Small things";
            return std::vector<DirectoryListing>{gadgets};
        };
    }

    void post(const std::string& id, const std::string& title, LayoutContent content, const VeskSource& from,
              std::optional<std::string> icon = std::nullopt, std::vector<VeskAction> actions = {}) {
        VeskPayload payload = makePayload(id, 0, VeskState::Idle, title);
        payload.content = std::move(content);
        payload.icon = std::move(icon);
        payload.actions = std::move(actions);
        store.receive(VeskUpdate{payload}, from);
    }

    VeskSource test{"builtin.test", "Test", std::nullopt, std::nullopt};
    VeskSource mail{"dev.mail", "Mail", std::nullopt, std::nullopt};
    VeskSource checklists{"builtin.checklist", "Checklist", std::nullopt, std::nullopt};
    VeskSource notes{"builtin.notes", "Notes", std::nullopt, std::nullopt};
    VeskSource clipboard{"builtin.clipboard", "Clipboard", std::nullopt, std::nullopt};
    ManualClock clock{kWednesday10};
    ManualScheduler scheduler{clock};
    VeskStore store{clock, scheduler, makeCalendar("UTC", "en_GB")};
    LayoutStore layouts{std::nullopt, [] { return NotchLayout{}; }};
    ToolRegistry tools{{tool("qr", "QR Code", "Make a code", ToolCategory::everyday),
                        tool("password", "Password", "Make one up", ToolCategory::everyday),
                        tool("json", "JSON", "", ToolCategory::developer)}};
    NotchDataWiring dataWiring;
    NotchData data{dataWiring.over(store, layouts, tools)};
};

Strings flatIDs(const SearchResults& results) {
    Strings ids;
    for (const SearchResult& result : results.flat()) ids.push_back(result.id);
    return ids;
}

const Strings kCaptures = {"capture:groceries", "capture:memo", "capture:errands"};

Strings with(Strings ids, const Strings& more) {
    ids.insert(ids.end(), more.begin(), more.end());
    return ids;
}

struct Case {
    const char* name;
    std::string query;
    Strings flat;  // top first
    int topScore;
    std::string title;
    std::optional<std::string> subtitle;
    std::string icon;
};

TEST(NotchSearch, RanksOverThePanelToolsCatalogAndDirectory) {
    const std::optional<std::string> none;
    const Case cases[] = {
        {"a tool by its title; captures last", "qr", with({"tool:qr"}, kCaptures), 3, "QR Code", "Make a code",
         "wrench"},
        {"a tool only by its alias", "pw", with({"tool:password"}, kCaptures), 1, "Password", "Make one up", "wrench"},
        {"the query is trimmed of spaces and tabs", " \t qr\t ", with({"tool:qr"}, kCaptures), 3, "QR Code",
         "Make a code", "wrench"},
        {"a beginning title beats a later word whatever the panel order", "lamp",
         with({"vesk:lamp", "vesk:oldlamp"}, kCaptures), 3, "Lamp", "Test", "circle.fill"},
        {"the first three of five matching note lines; tasks by name, then three of the captures",
         "milk",
         {"line:memo#0", "line:memo#1", "line:memo#2", "task:groceries#t1", "capture:groceries", "capture:memo",
          "capture:errands"},
         3,
         "milk one",
         "Memo",
         "note.text"},
        {"a clipboard gives three clips at 1 in its order", "zebra",
         with({"clip:clips#c1", "clip:clips#c2", "clip:clips#c3"}, kCaptures), 1, "zebra one",
         "Clipboard \u00b7 Browser", "link"},
        {"a task shows the tick just pressed", "bread", with({"task:groceries#t2"}, kCaptures), 3, "Bread",
         "Groceries \u00b7 Wholemeal", "checkmark.circle"},
        {"a list item", "inv", with({"item:inbox#i1"}, kCaptures), 3, "Invoice from Apex", "Mail \u00b7 Due Friday",
         "circle.fill"},
        {"a card's button", "ship", with({"action:deploy#ship"}, kCaptures), 3, "Test: Ship it", "Deploy",
         "circle.fill"},
        {"no destructive button: the first capture is top", "drop", kCaptures, 0, "Add \u201cdrop\u201d",
         "to Groceries", "plus.circle"},
        {"no confirming button", "pay", kCaptures, 0, "Add \u201cpay\u201d", "to Groceries", "plus.circle"},
        {"an ear-only card and a placed entry are not found", "weather", kCaptures, 0, "Add \u201cweather\u201d",
         "to Groceries", "plus.circle"},
        {"a file by its name", "report", with({"file:files#/home/me/Report final.pdf"}, kCaptures), 3,
         "Report final.pdf", "Test", "doc"},
        {"a file by its extension", "pdf", with({"file:files#/home/me/Report final.pdf"}, kCaptures), 1,
         "Report final.pdf", "Test", "doc"},
        {"a tool's catalog entry is not offered", "json", with({"tool:json"}, kCaptures), 3, "JSON", none, "wrench"},
        {"a catalog entry not placed", "shelf", with({"add:builtin.shelf"}, kCaptures), 3, "Shelf", "Files you keep",
         "tray"},
        {"a listing by its repository's owner", "acm", with({"directory:gadgets"}, kCaptures), 1, "Gadgets",
         "by Jo \u00b7 Small things", "puzzlepiece.extension"},
        {"not by the repository's name", "widg", kCaptures, 0, "Add \u201cwidg\u201d", "to Groceries", "plus.circle"},
        {"a card placed nowhere is searched", "inbox", with({"vesk:inbox"}, kCaptures), 3, "Inbox", "Mail",
         "circle.fill"},
        {"a note capture", "zzz", kCaptures, 0, "Add \u201czzz\u201d", "to Groceries", "plus.circle"},
    };
    SearchRig rig;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SearchResults results = NotchSearch::results(c.query, rig.data, rig.dataWiring.directory);
        EXPECT_EQ(flatIDs(results), c.flat);
        ASSERT_TRUE(results.topHit);
        EXPECT_EQ(results.topHit->score, c.topScore);
        EXPECT_EQ(results.topHit->title, c.title);
        EXPECT_EQ(results.topHit->subtitle, c.subtitle);
        EXPECT_EQ(results.topHit->icon, c.icon);
        for (const auto& section : results.sections) {
            EXPECT_FALSE(section.results.empty());
            for (const SearchResult& result : section.results) EXPECT_EQ(result.section, section.section);
        }
    }
}

TEST(NotchSearch, CapturesNameTheirCardAndTheQuery) {
    SearchRig rig;
    const SearchResults results = NotchSearch::results("  call mum ", rig.data, rig.dataWiring.directory);
    ASSERT_EQ(results.sections.size(), 1u);
    EXPECT_EQ(results.sections[0].section, SearchResult::Section::capture);
    const SearchResult& note = results.sections[0].results.at(0);
    EXPECT_EQ(note.id, "capture:memo");
    EXPECT_EQ(note.title, "Add \u201ccall mum\u201d");
    EXPECT_EQ(note.subtitle, "to Memo");
    EXPECT_EQ(note.icon, "square.and.pencil");
    EXPECT_EQ(note.score, 0);
    EXPECT_EQ(results.sections[0].results.at(1).id, "capture:errands");
}

TEST(NotchSearch, BlankQueriesGiveNothing) {
    SearchRig rig;
    for (const char* query : {"", "   ", "\t", " \t \u00a0"}) {
        const SearchResults results = NotchSearch::results(query, rig.data, rig.dataWiring.directory);
        EXPECT_FALSE(results.topHit) << query;
        EXPECT_TRUE(results.sections.empty()) << query;
    }
}

TEST(NotchSearch, NothingFoundWithoutTargetsIsNothing) {
    SearchRig rig;
    rig.layouts.setLayout(NotchLayout{});
    const SearchResults results = NotchSearch::results("zzz", rig.data, rig.dataWiring.directory);
    EXPECT_FALSE(results.topHit);
    EXPECT_TRUE(results.sections.empty());
}

// A lone section keeps six results, several keep three each.
TEST(NotchSearch, SectionLimits) {
    struct Case {
        const char* name;
        bool withTool;
        Strings flat;
    };
    const Case cases[] = {
        {"one section",
         false,
         {"item:list#1", "item:list#2", "item:list#3", "item:list#4", "item:list#5", "item:list#6", "item:list#7"}},
        {"two sections", true, {"item:list#1", "item:list#2", "item:list#3", "item:list#4", "tool:timer"}},
    };
    for (const Case& c : cases) {
        SearchRig rig;
        rig.layouts.setLayout(NotchLayout{});
        for (const char* id :
             {"inbox", "groceries", "memo", "clips", "files", "deploy", "oldlamp", "lamp", "weather", "errands"})
            rig.store.remove(id);
        ListContent list;
        for (int i = 1; i <= 9; ++i) {
            ListItem item;
            item.id = std::to_string(i);
            item.title = "Task " + std::to_string(i);
            list.items.push_back(item);
        }
        rig.post("list", "List", list, rig.test);
        if (c.withTool) rig.tools.setExtensionTools({tool("timer", "Task timer", "", ToolCategory::everyday)});
        EXPECT_EQ(flatIDs(NotchSearch::results("task", rig.data, rig.dataWiring.directory)), c.flat) << c.name;
    }
}

}  // namespace notch_search_test
}  // namespace nimbril
