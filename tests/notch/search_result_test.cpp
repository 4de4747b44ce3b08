#include "app/notch/search/search_result.h"
#include "app/notch/search/search_result_ids.h"
#include "keyboard_rig.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace search_result_test {

using testing::button;
using testing::KeyboardRig;
using Section = SearchResult::Section;

TEST(SearchResult, SectionsByRawValue) {
    struct Case {
        int raw;
        std::optional<Section> section;
    };
    const Case cases[] = {
        {-1, std::nullopt}, {0, Section::vesks},     {1, Section::items},   {2, Section::actions}, {3, Section::tools},
        {4, Section::add},  {5, Section::directory}, {6, Section::capture}, {7, std::nullopt},     {1000, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(SearchResult::sectionOf(c.raw), c.section) << c.raw;
}

TEST(SearchResult, Ids) {
    VeskAction check = button("check");
    VeskAction checkItem = button("check", VeskAction::Role::Default, false, "42");
    struct Case {
        std::string made, id;
    };
    const Case cases[] = {
        {SearchResultID::vesk("c1"), "vesk:c1"},
        {SearchResultID::item("c1", "i"), "item:c1#i"},
        {SearchResultID::clip("c1", "k"), "clip:c1#k"},
        {SearchResultID::line("c1", 0), "line:c1#0"},
        {SearchResultID::line("c1", 12), "line:c1#12"},
        {SearchResultID::task("c1", "t"), "task:c1#t"},
        {SearchResultID::file("c1", "/home/me/a b.txt"), "file:c1#/home/me/a b.txt"},
        {SearchResultID::action("c1", checkItem), "action:c1#check@42"},
        {SearchResultID::action("c1", check), "action:c1#check"},
        {SearchResultID::tool("json"), "tool:json"},
        {SearchResultID::add("builtin.shelf"), "add:builtin.shelf"},
        {SearchResultID::directory("dev.x"), "directory:dev.x"},
        {SearchResultID::capture("c#1"), "capture:c#1"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.made, c.id);
}

TEST(SearchResult, FlatIsTheTopThenEachSection) {
    const auto result = [](const char* id, Section section) { return SearchResult{id, section, SearchResult::Tool{}}; };
    const auto ids = [](const SearchResults& results) {
        std::vector<std::string> out;
        for (const SearchResult& r : results.flat()) out.push_back(r.id);
        return out;
    };
    SearchResults none;
    EXPECT_TRUE(none.flat().empty());
    SearchResults onlyTop{result("t", Section::tools), {}};
    EXPECT_EQ(ids(onlyTop), (std::vector<std::string>{"t"}));
    SearchResults full{result("t", Section::vesks),
                       {{Section::vesks, {result("a", Section::vesks), result("b", Section::vesks)}},
                        {Section::capture, {result("c", Section::capture)}}}};
    EXPECT_EQ(ids(full), (std::vector<std::string>{"t", "a", "b", "c"}));
}

// Cards, buttons and the Return hint of every kind of result.
TEST(SearchResult, CardButtonsAndReturnByTarget) {
    KeyboardRig rig;
    rig.post("a", StatContent{}, {button("go")});
    const VeskPtr card = rig.card("a");
    const auto item = [](std::vector<VeskAction> actions) {
        ListItem made;
        made.id = "i";
        made.title = "Invoice";
        made.actions = std::move(actions);
        return made;
    };
    VeskAction open = button("open");
    open.label = "Open";
    VeskAction remove = button("rm", VeskAction::Role::Destructive);
    remove.label = "Remove";
    VeskAction confirmed = button("pay", VeskAction::Role::Primary, true);
    confirmed.label = "Pay";
    ToolDescriptor tool;
    tool.title = "QR Code";
    CatalogEntry entry;
    entry.title = "Shelf";
    CatalogEntry toolEntry = entry;
    toolEntry.kind = CatalogEntry::Kind::tool;
    toolEntry.title = "Image";
    DirectoryListing listing;
    listing.title = "Stripe";
    struct Case {
        const char* name;
        SearchResult::Target target;
        bool hasCard;
        std::size_t buttons;
        std::string returnDoes;
    };
    const Case cases[] = {
        {"a card", SearchResult::OfVesk{card}, true, 1, "Opens Title"},
        {"an item with a plain action", SearchResult::Item{card, item({remove, open, confirmed})}, true, 3,
         "Open: Invoice"},
        {"an item with only destructive or confirming actions", SearchResult::Item{card, item({remove, confirmed})},
         true, 2, "Opens Invoice"},
        {"an item without actions", SearchResult::Item{card, item({})}, true, 0, "Opens Invoice"},
        {"a clip", SearchResult::Clip{card, {}}, true, 0, "Copies it"},
        {"a line", SearchResult::Line{card, "eggs"}, true, 0, "Copies it"},
        {"a task without a done state", SearchResult::Task{card, {"t", "One", std::nullopt, {}}}, true, 0,
         "Ticks it off"},
        {"a task not done", SearchResult::Task{card, {"t", "One", false, {}}}, true, 0, "Ticks it off"},
        {"a task done", SearchResult::Task{card, {"t", "One", true, {}}}, true, 0, "Unticks it"},
        {"a file", SearchResult::File{card, "/a.txt"}, true, 0, "Shows it in Files"},
        {"a button", SearchResult::Action{card, open}, true, 0, "Title"},
        {"a tool", SearchResult::Tool{tool}, false, 0, "Opens QR Code"},
        {"a catalog entry", SearchResult::Add{entry}, false, 0, "Adds Shelf to your notch"},
        {"a tool's catalog entry", SearchResult::Add{toolEntry}, false, 0, "Adds Image to your tray"},
        {"a directory listing", SearchResult::Directory{listing}, false, 0,
         "Shows Stripe in the directory, to install"},
        {"a capture", SearchResult::Capture{card}, true, 0, "Adds it to Card a"},
    };
    for (const Case& c : cases) {
        const SearchResult result{"r", Section::items, c.target, "Title"};
        EXPECT_EQ(result.vesk(), c.hasCard ? card : nullptr) << c.name;
        EXPECT_EQ(result.buttons().size(), c.buttons) << c.name;
        EXPECT_EQ(result.returnDoes(), c.returnDoes) << c.name;
    }
}

}  // namespace search_result_test
}  // namespace nimbril
