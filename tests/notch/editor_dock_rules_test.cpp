#include "app/notch/edit/editor_dock_rules.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace editor_dock_rules_test {

using Strings = std::vector<std::string>;

CatalogEntry builtin(std::string id, std::string title, std::string summary = "") {
    CatalogEntry entry;
    entry.id = std::move(id);
    entry.title = std::move(title);
    entry.summary = std::move(summary);
    return entry;
}

CatalogEntry tool(std::string id, std::string title, std::string category = "Everyday") {
    CatalogEntry entry = builtin(std::move(id), std::move(title));
    entry.kind = CatalogEntry::Kind::tool;
    entry.category = std::move(category);
    return entry;
}

// The catalog in its own order: two on this computer, an everyday source, two everyday tools, a
// design tool.
std::vector<CatalogEntry> catalog() {
    return {builtin("builtin.timer", "Timer", "Counts down"),
            builtin("builtin.pip", "Weather", "Rain timing"),
            builtin("builtin.notes", "Notes", "Quick notes"),
            tool("tool.ruler", "Ruler"),
            tool("tool.tip", "Tip Split"),
            tool("tool.color", "Color Picker", "Design")};
}

// Each group as "group:id,id".
Strings describe(const std::vector<EditorDock::Group>& groups) {
    Strings out;
    for (const auto& group : groups) {
        std::string text = std::string(title(group.group)) + ":";
        for (std::size_t n = 0; n < group.entries.size(); ++n) text += (n ? "," : "") + group.entries[n].id;
        out.push_back(text);
    }
    return out;
}

std::vector<EditorDock::Group> groupsFor(const NotchLayout& draft, const std::string& query) {
    return EditorDock::groups(catalog(), EditorDock::trimmedQuery(query), [&](const CatalogEntry& entry) {
        return EditorDock::placement(draft, entry).has_value();
    });
}

NotchLayout placedTimerAndRuler() {
    NotchLayout draft;
    draft.left = {{"builtin.timer"}};
    draft.tools = {"tool.ruler"};
    return draft;
}

TEST(EditorDock, GroupsAndOrdersTheCatalog) {
    const std::string onThisMac(title(AddGroup::onThisMac));
    const std::string design(title(AddGroup::design));
    const std::string everyday(title(AddGroup::everyday));
    struct Case {
        const char* name;
        NotchLayout draft;
        std::string query;
        Strings groups;
    };
    const Case cases[] = {
        {"empty query: fixed group order, catalog order",
         {},
         "",
         {onThisMac + ":builtin.timer,builtin.pip", design + ":tool.color",
          everyday + ":builtin.notes,tool.ruler,tool.tip"}},
        {"empty query: addable entries before placed ones",
         placedTimerAndRuler(),
         "",
         {onThisMac + ":builtin.pip,builtin.timer", design + ":tool.color",
          everyday + ":builtin.notes,tool.tip,tool.ruler"}},
        {"spaces only filter like an empty query",
         placedTimerAndRuler(),
         "  \t",
         {onThisMac + ":builtin.pip,builtin.timer", design + ":tool.color",
          everyday + ":builtin.notes,tool.tip,tool.ruler"}},
        {"a query keeps matches only", {}, "ti", {onThisMac + ":builtin.timer", everyday + ":tool.tip"}},
        {"a higher score beats being addable",
         placedTimerAndRuler(),
         "tim",
         {onThisMac + ":builtin.timer,builtin.pip"}},
        {"a placed best ranks its group lower",
         placedTimerAndRuler(),
         "ti",
         {everyday + ":tool.tip", onThisMac + ":builtin.timer"}},
        {"groups by their best entry", {}, "color", {design + ":tool.color"}},
        {"equal bests keep the fixed order", {}, "t", {onThisMac + ":builtin.timer", everyday + ":tool.tip"}},
        {"nothing matches", {}, "zzz", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(describe(groupsFor(c.draft, c.query)), c.groups);
    }
}

TEST(EditorDock, PlacementNotesAndActions) {
    NotchLayout draft = placedTimerAndRuler();
    draft.panel = {{"builtin.notes", PanelSize::Row, {"builtin.notes/old"}}, {"builtin.pip", PanelSize::Row, {}}};
    struct Case {
        CatalogEntry entry;
        std::optional<std::string> note;
        bool hidesSome;
        std::string action;
    };
    const Case cases[] = {
        {tool("tool.ruler", "Ruler"), "In your tray", false, "Add"},
        {tool("tool.tip", "Tip"), std::nullopt, false, "Add"},
        {builtin("builtin.timer", "Timer"), "In your notch", false, "Add"},
        {builtin("builtin.pip", "Weather"), "In your notch", false, "Add"},
        {builtin("builtin.notes", "Notes"), std::nullopt, true, "Show All"},
        {builtin("builtin.sales", "Sales"), std::nullopt, false, "Add"},
        // A tool id placed as a key is still judged by the tray alone.
        {tool("builtin.timer", "Odd"), std::nullopt, false, "Add"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry.id);
        EXPECT_EQ(EditorDock::placement(draft, c.entry), c.note);
        EXPECT_EQ(EditorDock::hidesSome(draft, c.entry), c.hidesSome);
        EXPECT_EQ(EditorDock::actionWord(draft, c.entry), c.action);
    }
}

TEST(EditorDock, ReturnTakesTheFirstAddableEntryInDisplayOrder) {
    struct Case {
        const char* name;
        NotchLayout draft;
        std::string query;
        std::optional<std::string> first;
    };
    NotchLayout allPlaced = placedTimerAndRuler();
    allPlaced.right = {{"builtin.pip"}};
    const Case cases[] = {
        {"empty query: the first group's first addable", placedTimerAndRuler(), "", "builtin.pip"},
        {"only placed entries match", allPlaced, "timer", std::nullopt},
        {"the best group's first", {}, "color", "tool.color"},
        {"nothing matches", {}, "zzz", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto first = EditorDock::firstCandidate(groupsFor(c.draft, c.query), c.draft);
        EXPECT_EQ(first ? std::optional<std::string>(first->id) : std::nullopt, c.first);
    }
    EXPECT_EQ(EditorDock::dockItem(tool("tool.tip", "Tip")), EditItem::tool("tool.tip", EditZone::dock()));
    EXPECT_EQ(EditorDock::dockItem(builtin("builtin.pip", "W")), EditItem::vesk("builtin.pip", EditZone::dock()));
}

DirectoryListing listing(std::string id, std::string title, std::string author, std::string repo,
                         std::optional<std::string> description = std::nullopt,
                         std::optional<std::vector<std::string>> categories = std::nullopt) {
    DirectoryListing out;
    out.id = std::move(id);
    out.title = std::move(title);
    out.author = std::move(author);
    out.repo = std::move(repo);
    out.description = std::move(description);
    out.categories = std::move(categories);
    return out;
}

TEST(EditorDock, FiltersAndSortsTheDirectory) {
    const std::vector<DirectoryListing> all = {
        listing("x.stocks", "Stocks", "Ann", "ann/stocks", "Prices of the day"),
        listing("x.deploy", "Deploy Watch", "Bo", "acme/deploys", std::nullopt, Strings{"Monitoring"}),
        listing("x.stats", "Stats", "Cy", "cy/stats"),
        listing("x.mood", "Mood", "Di", "/moody/mood"),
    };
    auto ids = [](const std::vector<DirectoryListing>& listings) {
        Strings out;
        for (const auto& l : listings) out.push_back(l.id);
        return out;
    };
    struct Case {
        const char* name;
        std::string query;
        Strings sorted;
        Strings shown;
    };
    const Case cases[] = {
        {"empty query: unchanged, the first three shown",
         "",
         {"x.stocks", "x.deploy", "x.stats", "x.mood"},
         {"x.stocks", "x.deploy", "x.stats"}},
        {"by score, input order between equals", "st", {"x.stocks", "x.stats"}, {"x.stocks", "x.stats"}},
        {"a title beats a description", "pri", {"x.stocks"}, {"x.stocks"}},
        {"categories are labels", "mo", {"x.mood", "x.deploy"}, {"x.mood", "x.deploy"}},
        {"the owner is searched", "acme", {"x.deploy"}, {"x.deploy"}},
        {"the owner skips empty pieces", "moody", {"x.mood"}, {"x.mood"}},
        {"nothing", "zzz", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto sorted = EditorDock::listings(all, c.query);
        EXPECT_EQ(ids(sorted), c.sorted);
        EXPECT_EQ(ids(EditorDock::shownListings(sorted, c.query)), c.shown);
    }
}

TEST(EditorDock, TheNoMatchTextQuotesTheTrimmedQuery) {
    EXPECT_EQ(EditorDock::noMatchText(EditorDock::trimmedQuery("  zzz\t")), "Nothing here matches \u201czzz\u201d.");
}

}  // namespace editor_dock_rules_test
}  // namespace nimbril
