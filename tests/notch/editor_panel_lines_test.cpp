#include "app/notch/edit/editor_panel_lines.h"
#include "tests/layout/vesk_fixtures.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace editor_panel_lines_test {

using fixtures::card;
using Strings = std::vector<std::string>;

// Each line as one short text: "row:k", "card:k" or "tiles:k,k"; a piece without a card is "k?".
Strings describe(const std::vector<EditorPanelLine>& lines) {
    Strings out;
    for (const EditorPanelLine& line : lines) {
        std::string text = line.kind == EditorPanelLine::Kind::tiles ? "tiles:"
                           : line.kind == EditorPanelLine::Kind::row ? "row:"
                                                                     : "card:";
        for (std::size_t n = 0; n < line.pieces.size(); ++n)
            text += (n ? "," : "") + line.pieces[n].key + (line.pieces[n].vesk ? "" : "?");
        out.push_back(text);
    }
    return out;
}

struct Item {
    std::string key;
    PanelSize size;
    std::vector<VeskPtr> vesks;  // none: no entry in the arrangement
    bool needsSetup = false;
};

std::vector<EditorPanelLine> linesOf(const std::vector<Item>& items) {
    NotchLayout draft;
    Arrangement arrangement;
    for (const Item& item : items) {
        draft.panel.push_back({item.key, item.size, {}});
        if (!item.vesks.empty() || item.needsSetup)
            arrangement.panel.push_back({{item.key, item.size, {}}, item.vesks, item.needsSetup});
    }
    return editorPanelLines(draft, arrangement);
}

VeskPtr plain(const std::string& id) { return card(id, id).content(fixtures::stat()); }
VeskPtr wide(const std::string& id) { return card(id, id).content(fixtures::media()); }

TEST(EditorPanelLines, CutsTheDraftIntoRowsCardsAndStrips) {
    struct Case {
        const char* name;
        std::vector<Item> items;
        Strings lines;
    };
    const PanelSize Tile = PanelSize::Tile;
    const Case cases[] = {
        {"five ordinary tiles: four and one",
         {{"a", Tile, {plain("a")}},
          {"b", Tile, {plain("b")}},
          {"c", Tile, {plain("c")}},
          {"d", Tile, {plain("d")}},
          {"e", Tile, {plain("e")}}},
         {"tiles:a,b,c,d", "tiles:e"}},
        {"a media tile then three ordinary: two and two",
         {{"m", Tile, {wide("m")}}, {"a", Tile, {plain("a")}}, {"b", Tile, {plain("b")}}, {"c", Tile, {plain("c")}}},
         {"tiles:m,a", "tiles:b,c"}},
        {"ordinary then media: one strip of two", {{"a", Tile, {plain("a")}}, {"m", Tile, {wide("m")}}}, {"tiles:a,m"}},
        {"a row between tiles splits them",
         {{"a", Tile, {plain("a")}}, {"r", PanelSize::Row, {plain("r")}}, {"b", Tile, {plain("b")}}},
         {"tiles:a", "row:r", "tiles:b"}},
        {"a placeholder tile is never wide",
         {{"x", Tile, {}}, {"a", Tile, {plain("a")}}, {"b", Tile, {plain("b")}}, {"c", Tile, {plain("c")}}},
         {"tiles:x?,a,b,c"}},
        {"cards and rows each take a line",
         {{"c", PanelSize::Card, {plain("c")}}, {"r", PanelSize::Row, {}}},
         {"card:c", "row:r?"}},
        {"an entry that needs setting up is its placeholder", {{"s", PanelSize::Row, {}, true}}, {"row:s?"}},
        {"a source with three cards: one piece per card",
         {{"src", PanelSize::Row, {plain("src/1"), plain("src/2"), plain("src/3")}}},
         {"row:src/1", "row:src/2", "row:src/3"}},
        {"an empty panel has no lines", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(describe(linesOf(c.items)), c.lines);
    }
}

TEST(EditorPanelLines, TheCardsOfOneItemShareItsIndexAndOnlyTheFirstStandsForIt) {
    const auto lines = linesOf({{"a", PanelSize::Row, {plain("a")}},
                                {"src", PanelSize::Row, {plain("src/1"), plain("src/2"), plain("src/3")}}});
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_FALSE(lines[0].pieces[0].standsFor()) << "a single card's piece is its item";
    for (std::size_t n = 1; n < 4; ++n) {
        const EditorPanelPiece& piece = lines[n].pieces[0];
        EXPECT_EQ(piece.index, 1u);
        EXPECT_EQ(piece.isFirst, n == 1);
        EXPECT_EQ(piece.editItem(), EditItem::vesk(piece.vesk->id(), EditZone::panel()));
    }
    EXPECT_EQ(lines[1].pieces[0].standsFor(), EditItem::vesk("src", EditZone::panel()));
    EXPECT_FALSE(lines[2].pieces[0].standsFor());
    EXPECT_EQ(lines[1].pieces[0].id(), "src|src/1");
    const auto placeholder = linesOf({{"k", PanelSize::Row, {}}});
    EXPECT_EQ(placeholder[0].pieces[0].id(), "k|");
}

TEST(EditorPanelLines, TwoEntriesOfOneKeyReadTheFirst) {
    NotchLayout draft;
    draft.panel = {{"a", PanelSize::Row, {}}};
    Arrangement arrangement;
    arrangement.panel = {{{"a", PanelSize::Row, {}}, {plain("a/1")}, false},
                         {{"a", PanelSize::Row, {}}, {plain("a/2"), plain("a/3")}, false}};
    EXPECT_EQ(describe(editorPanelLines(draft, arrangement)), (Strings{"row:a"}));
}

TEST(EditorPanelLines, CompactDensityAndHeroFollowTheRowsAndCards) {
    struct Case {
        const char* name;
        std::vector<Item> items;
        bool compact;
        bool hero;  // the first line is drawn as a hero
    };
    std::vector<Item> sixRows, sixStrips, fiveRows;
    for (int n = 0; n < 6; ++n) {
        sixRows.push_back({"r" + std::to_string(n), n % 2 ? PanelSize::Row : PanelSize::Card, {}});
        sixStrips.push_back({"t" + std::to_string(n), PanelSize::Tile, {}});
        sixStrips.push_back({"s" + std::to_string(n), PanelSize::Row, {}});
        if (n < 5) fiveRows.push_back({"r" + std::to_string(n), PanelSize::Row, {}});
    }
    sixStrips.resize(11);  // six strips, five rows between them
    const Case cases[] = {
        {"six rows or cards", sixRows, true, false},
        {"five rows", fiveRows, false, false},
        {"six strips and five rows", sixStrips, false, false},
        {"one row", {{"r", PanelSize::Row, {plain("r")}}}, false, true},
        {"one card", {{"c", PanelSize::Card, {}}}, false, true},
        {"one strip", {{"t", PanelSize::Tile, {plain("t")}}}, false, false},
        {"a row and a strip", {{"r", PanelSize::Row, {}}, {"t", PanelSize::Tile, {}}}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto lines = linesOf(c.items);
        EXPECT_EQ(editorPanelIsCompact(lines), c.compact);
        EXPECT_EQ(drawsAsHero(lines, 0), c.hero);
    }
}

TEST(EditorPanelLines, APlaceholderSaysWhatHappensAfterDone) {
    struct Case {
        bool known;
        bool needsSetup;
        std::string summary;
        std::string caption;
    };
    const Case cases[] = {
        {true, true, "Counts down", "Needs setting up after Done"},
        {true, false, "Counts down", "Counts down"},
        {true, false, "", "Starts after Done"},
        {false, false, "", "Starts after Done"},
    };
    for (const Case& c : cases) EXPECT_EQ(placeholderCaption(c.known, c.needsSetup, c.summary), c.caption);
    EXPECT_EQ(placeholderMinimumHeight(PanelSize::Tile), 66);
    EXPECT_EQ(placeholderMinimumHeight(PanelSize::Row), 32);
    EXPECT_EQ(placeholderMinimumHeight(PanelSize::Card), 32);
}

}  // namespace editor_panel_lines_test
}  // namespace nimbril
