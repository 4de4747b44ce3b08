#include "app/notch/panel_unit.h"
#include "tests/layout/vesk_fixtures.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace panel_unit_test {

using fixtures::card;
using Strings = std::vector<std::string>;
using Kind = PanelUnit::Kind;

Arrangement::PanelEntry entry(std::string key, PanelSize size, std::vector<VeskPtr> vesks) {
    return {PanelItem{std::move(key), size, {}}, std::move(vesks), false};
}

// Each unit as one short text: "row:a", "card:a", "tiles:a,b", "setup:k".
Strings describe(const std::vector<PanelUnit>& units) {
    Strings result;
    for (const PanelUnit& unit : units) {
        switch (unit.kind) {
            case Kind::Row:
                result.push_back("row:" + unit.vesk().payload.id);
                break;
            case Kind::Card:
                result.push_back("card:" + unit.vesk().payload.id);
                break;
            case Kind::Setup:
                result.push_back("setup:" + unit.key);
                break;
            case Kind::Tiles: {
                std::string text = "tiles:";
                for (std::size_t i = 0; i < unit.vesks.size(); ++i) text += (i ? "," : "") + unit.vesks[i]->payload.id;
                result.push_back(text);
                break;
            }
        }
    }
    return result;
}

VeskPtr plain(const std::string& id) { return card(id, "s").state(VeskState::Idle); }
VeskPtr wide(const std::string& id) { return card(id, "s").state(VeskState::Idle).content(fixtures::media()); }

TEST(PanelUnits, EmptyArrangementGivesNoUnits) {
    EXPECT_TRUE(PanelUnit::build(Arrangement{}).empty());
    EXPECT_TRUE(PanelUnit::holding({}, Strings{"a", "b"}).empty());
}

TEST(PanelUnits, BuildTable) {
    VeskPtr attention = card("s/att", "s").state(VeskState::Attention);
    VeskPtr acknowledged = card("s/att", "s").state(VeskState::Attention).acknowledged();
    VeskPtr monthCard = card("cal/month", "cal").state(VeskState::Idle).content(fixtures::month());
    VeskPtr event1 = card("cal/e1", "cal").state(VeskState::Idle);
    VeskPtr event2 = card("cal/e2", "cal").state(VeskState::Idle);
    VeskPtr statCard = card("st/1", "st").state(VeskState::Idle);
    VeskPtr noteCard = card("no/1", "no").state(VeskState::Idle).content(fixtures::note("x"));
    VeskPtr listCard = card("li/1", "li").state(VeskState::Idle).content(fixtures::list());

    struct Case {
        const char* name;
        std::vector<Arrangement::PanelEntry> panel;
        std::vector<VeskPtr> unplaced;
        Strings units;
    } cases[] = {
        {"attention card lifted out of its strip",
         {entry("s", PanelSize::Tile, {attention, plain("s/1")})},
         {},
         {"row:s/att", "tiles:s/1"}},
        {"acknowledged, it returns to its strip",
         {entry("s", PanelSize::Tile, {plain("s/1"), acknowledged})},
         {},
         {"tiles:s/1,s/att"}},
        {"month entry shows only its month card",
         {entry("cal", PanelSize::Card, {event1, monthCard, event2})},
         {},
         {"card:cal/month"}},
        {"the same cards as rows",
         {entry("cal", PanelSize::Row, {event1, monthCard, event2})},
         {},
         {"row:cal/e1", "row:cal/month", "row:cal/e2"}},
        {"card size by layout",
         {entry("st", PanelSize::Card, {statCard}), entry("no", PanelSize::Card, {noteCard}),
          entry("li", PanelSize::Card, {listCard})},
         {},
         {"row:st/1", "card:no/1", "card:li/1"}},
        {"adjacent tile entries share a run",
         {entry("a", PanelSize::Tile, {plain("a1"), plain("a2"), plain("a3")}),
          entry("b", PanelSize::Tile, {plain("b1"), plain("b2")})},
         {},
         {"tiles:a1,a2,a3,b1", "tiles:b2"}},
        {"a row breaks the run",
         {entry("a", PanelSize::Tile, {plain("a1")}), entry("r", PanelSize::Row, {plain("r1")}),
          entry("b", PanelSize::Tile, {plain("b1")})},
         {},
         {"tiles:a1", "row:r1", "tiles:b1"}},
        {"a row entry emptied by the attention lift breaks nothing",
         {entry("a", PanelSize::Tile, {plain("a1")}), entry("r", PanelSize::Row, {attention}),
          entry("b", PanelSize::Tile, {plain("b1")})},
         {},
         {"row:s/att", "tiles:a1,b1"}},
        {"setup entry ends the run and ignores its cards",
         {entry("a", PanelSize::Tile, {plain("a1")}),
          {PanelItem{"ext", PanelSize::Tile, {}}, {plain("x1")}, true},
          entry("b", PanelSize::Tile, {plain("b1")})},
         {},
         {"tiles:a1", "setup:ext", "tiles:b1"}},
        {"unplaced cards follow as rows, attention ones only at the top",
         {entry("a", PanelSize::Row, {plain("a1")})},
         {attention, plain("u1")},
         {"row:s/att", "row:a1", "row:u1"}},
        {"five normal tiles",
         {entry("t", PanelSize::Tile, {plain("1"), plain("2"), plain("3"), plain("4"), plain("5")})},
         {},
         {"tiles:1,2,3,4", "tiles:5"}},
        {"normal, wide, normal, normal",
         {entry("t", PanelSize::Tile, {plain("1"), wide("2"), plain("3"), plain("4")})},
         {},
         {"tiles:1,2", "tiles:3,4"}},
        {"three normal then a wide",
         {entry("t", PanelSize::Tile, {plain("1"), plain("2"), plain("3"), wide("4")})},
         {},
         {"tiles:1,2,3", "tiles:4"}},
        {"wide then three normal",
         {entry("t", PanelSize::Tile, {wide("1"), plain("2"), plain("3"), plain("4")})},
         {},
         {"tiles:1,2", "tiles:3,4"}},
    };
    for (const Case& c : cases) {
        Arrangement arrangement;
        arrangement.panel = c.panel;
        arrangement.unplaced = c.unplaced;
        EXPECT_EQ(describe(PanelUnit::build(arrangement)), c.units) << c.name;
    }
}

TEST(PanelUnits, WideTiles) {
    struct Case {
        const char* name;
        LayoutContent content;
        bool wide;
    } cases[] = {
        {"stat", fixtures::stat(), false},
        {"media", fixtures::media(), true},
        {"files", fixtures::files(), true},
        {"one meter", fixtures::meter(1), false},
        {"two meters", fixtures::meter(2), true},
        {"progress without stages", fixtures::progress(std::nullopt), false},
        {"progress with one stage", fixtures::progress(1), false},
        {"progress with two stages", fixtures::progress(2), true},
        {"month", fixtures::month(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PanelUnit::isWideTile(card("x", "s").content(c.content).vesk()), c.wide) << c.name;
}

TEST(PanelUnits, SourceNamesTellSharedTitlesApart) {
    std::vector<VeskPtr> vesks = {
        card("a/1", "a").title("Usage").sourceTitle("Alpha"),
        card("b/1", "b").title("Usage").sourceTitle("Beta"),
        card("a/2", "a").title("Usage").sourceTitle("Alpha"),
        card("c/1", "c").title("Other").sourceTitle("Gamma"),
    };
    auto named = PanelUnit::sourceNamed(vesks);
    EXPECT_EQ(named(vesks[0])->payload.title, "Alpha \u00b7 Usage");
    EXPECT_EQ(named(vesks[1])->payload.title, "Beta \u00b7 Usage");
    EXPECT_EQ(named(vesks[2])->payload.title, "Usage") << "only a source's first card";
    EXPECT_EQ(named(vesks[3]), vesks[3]) << "an unshared title is the same card, not a copy";
    EXPECT_EQ(vesks[0]->payload.title, "Usage") << "the original card is untouched";

    vesks[1] = card("b/1", "b").title("Usage").sourceTitle("Usage Meter");
    EXPECT_EQ(PanelUnit::sourceNamed(vesks)(vesks[1])->payload.title, "Usage");
    VeskPtr stranger = card("z/1", "z").title("Usage").sourceTitle("Zed");
    EXPECT_EQ(PanelUnit::sourceNamed(vesks)(stranger), stranger);
}

TEST(PanelUnits, SharedTitlesAreRenamedInBuiltUnits) {
    Arrangement arrangement;
    arrangement.panel = {entry("a", PanelSize::Row, {card("a/1", "a").title("Usage").sourceTitle("Alpha")}),
                         entry("b", PanelSize::Tile, {card("b/1", "b").title("Usage").sourceTitle("Beta")})};
    auto units = PanelUnit::build(arrangement);
    ASSERT_EQ(units.size(), 2u);
    EXPECT_EQ(units[0].vesk().payload.title, "Alpha \u00b7 Usage");
    EXPECT_EQ(units[1].vesks[0]->payload.title, "Beta \u00b7 Usage");
}

TEST(PanelUnits, HoldingKeepsTheHeldOrder) {
    std::vector<PanelUnit> built = {PanelUnit::row(plain("b")), PanelUnit::tiles({plain("a"), plain("c")}),
                                    PanelUnit::row(plain("d"))};
    struct Case {
        const char* name;
        std::optional<Strings> order;
        Strings ids;
    } cases[] = {
        {"no held order", std::nullopt, {"b", "tiles:a", "d"}},
        {"held strip then b, d is new", Strings{"tiles:a", "b"}, {"tiles:a", "b", "d"}},
        {"gone ids and repeats", Strings{"gone", "d", "b", "d"}, {"d", "b", "tiles:a"}},
        {"empty order", Strings{}, {"b", "tiles:a", "d"}},
    };
    for (const Case& c : cases) {
        Strings ids;
        for (const PanelUnit& unit : PanelUnit::holding(built, c.order)) ids.push_back(unit.id());
        EXPECT_EQ(ids, c.ids) << c.name;
    }
}

TEST(PanelUnits, IdsAndEquality) {
    VeskPtr a = plain("a");
    EXPECT_EQ(PanelUnit::row(a).id(), "a");
    EXPECT_EQ(PanelUnit::card(a).id(), "a");
    EXPECT_EQ(PanelUnit::tiles({a, plain("b")}).id(), "tiles:a");
    EXPECT_EQ(PanelUnit::tiles({}).id(), "tiles:");
    EXPECT_EQ(PanelUnit::setup("k/1").id(), "setup:k/1");
    EXPECT_EQ(PanelUnit::row(a), PanelUnit::row(plain("a"))) << "cards compare as values";
    EXPECT_FALSE(PanelUnit::row(a) == PanelUnit::card(a));
    EXPECT_FALSE(PanelUnit::row(a) == PanelUnit::row(card("a", "s").state(VeskState::Running)));
}

TEST(PanelUnits, ShowsCardOnlyAmongSeveralUnits) {
    VeskPtr note = card("n", "s").content(fixtures::note("x"));
    EXPECT_FALSE(showsCard({PanelUnit::card(note)}, "n"));
    EXPECT_TRUE(showsCard({PanelUnit::card(note), PanelUnit::row(plain("r"))}, "n"));
    EXPECT_FALSE(showsCard({PanelUnit::row(note), PanelUnit::row(plain("r"))}, "n"));
    EXPECT_FALSE(showsCard({PanelUnit::tiles({note}), PanelUnit::row(plain("r"))}, "n"));
}

TEST(PanelUnitList, RowCount) {
    std::vector<PanelUnit> units = {PanelUnit::row(plain("a")), PanelUnit::row(plain("b")), PanelUnit::card(plain("c")),
                                    PanelUnit::tiles({plain("d")}), PanelUnit::setup("e")};
    EXPECT_EQ(rowCount(units), 4u);
    EXPECT_EQ(rowCount({}), 0u);
}

TEST(PanelUnitList, ContinuesRun) {
    auto row = [](const char* id, const char* source, std::optional<std::string> icon,
                  std::optional<std::string> sourceIcon) {
        fixtures::CardBuilder builder = card(id, source);
        if (icon) builder.icon(*icon);
        if (sourceIcon) builder.sourceIcon(*sourceIcon);
        return PanelUnit::row(builder);
    };
    struct Case {
        const char* name;
        std::vector<PanelUnit> units;
        bool continues;
    } cases[] = {
        {"same source and icon", {row("1", "s", "timer", {}), row("2", "s", "timer", {})}, true},
        {"payload icon then source icon of the same name",
         {row("1", "s", "timer", "timer"), row("2", "s", {}, "timer")},
         true},
        {"both fall back to circle.fill", {row("1", "s", {}, {}), row("2", "s", {}, {})}, true},
        {"different icons", {row("1", "s", "timer", {}), row("2", "s", "clock", {})}, false},
        {"different sources", {row("1", "s", "timer", {}), row("2", "t", "timer", {})}, false},
        {"a card breaks it", {PanelUnit::card(card("1", "s").icon("timer")), row("2", "s", "timer", {})}, false},
        {"a strip breaks it", {PanelUnit::tiles({plain("1")}), row("2", "s", {}, {})}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(continuesRun(c.units, 1), c.continues) << c.name;
        EXPECT_FALSE(continuesRun(c.units, 0)) << c.name;
    }
    std::vector<PanelUnit> runs = {row("1", "s", {}, {}), PanelUnit::tiles({plain("t")}), row("2", "s", {}, {})};
    EXPECT_FALSE(continuesRun(runs, 2)) << "a strip between two like rows breaks the run";
}

}  // namespace panel_unit_test
}  // namespace nimbril
