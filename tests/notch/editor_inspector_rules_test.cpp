#include "app/notch/edit/editor_inspector_rules.h"
#include "app/notch/edit/editor_tray_fit.h"
#include "app/notch/edit/inspector_controls.h"
#include "tests/layout/vesk_fixtures.h"

#include <gtest/gtest.h>

#include <functional>

namespace nimbril {
namespace editor_inspector_rules_test {

using fixtures::card;
using Inspector = EditorInspector::Rows;

NotchLayout draft() {
    NotchLayout layout;
    layout.left = {{"both", EarRule::Always, ChipStyle::Value}, {"left"}, {"both", EarRule::Alerts, ChipStyle::Icon}};
    layout.right = {{"both"}, {"a"}, {"b"}, {"c"}, {"d"}};
    layout.panel = {{"src", PanelSize::Tile, {"src/hidden"}}, {"own", PanelSize::Card, {}}};
    layout.tools = {"tool.ruler"};
    layout.appearance = {{"tinted", {IconTint::Red, std::nullopt, true}},
                         {"quiet", {std::nullopt, std::nullopt, false}},
                         {"labelled", {std::nullopt, std::string("L"), true}}};
    return layout;
}

TEST(EditorInspector, RowsFollowWhereTheItemStands) {
    struct Case {
        EditItem item;
        Inspector rows;
    };
    const EditZone panel = EditZone::panel();
    const Case cases[] = {
        {EditItem::tool("tool.ruler", EditZone::tray()), {}},
        {EditItem::vesk("left", EditZone::ear(LayoutSide::Left)), {true, true, false, false, true, true, true}},
        {EditItem::vesk("own", panel), {false, false, true, true, true, true, true}},
        {EditItem::vesk("src/card", panel), {false, false, true, true, true, true, true}},
        {EditItem::vesk("elsewhere", panel), {false, false, true, false, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item.key);
        EXPECT_EQ(EditorInspector::rows(draft(), c.item), c.rows);
    }
    const auto covering = EditorInspector::panelEntry(draft(), "src/card");
    ASSERT_TRUE(covering);
    EXPECT_EQ(covering->item.size, PanelSize::Tile) << "the covering entry's size is shown";
    EXPECT_FALSE(covering->own);
}

// Each edit as one press on the draft, with the draft it must give.
TEST(EditorInspector, EachPressIsOneChangeOfTheDraft) {
    struct Case {
        const char* name;
        std::function<void(NotchLayout&)> press;
        std::function<void(NotchLayout&)> expected;  // applied to the untouched draft
    };
    const Case cases[] = {
        {"a rule changes the first item of the key in each ear",
         [](NotchLayout& d) { EditorInspector::setRule(d, "both", EarRule::WhenActive); },
         [](NotchLayout& d) {
             d.left[0].rule = EarRule::WhenActive;
             d.right[0].rule = EarRule::WhenActive;
         }},
        {"a style likewise", [](NotchLayout& d) { EditorInspector::setStyle(d, "both", ChipStyle::LabelAndValue); },
         [](NotchLayout& d) {
             d.left[0].style = ChipStyle::LabelAndValue;
             d.right[0].style = ChipStyle::LabelAndValue;
         }},
        {"Pin Right appends to a full ear, shown while active",
         [](NotchLayout& d) { EditorInspector::pin(d, "new", LayoutSide::Right); },
         [](NotchLayout& d) {
             d.right.push_back({"new", EarRule::WhenActive, ChipStyle::IconAndValue});
         }},
        {"Pin Left moves an ear item and keeps its style",
         [](NotchLayout& d) { EditorInspector::pin(d, "c", LayoutSide::Left); },
         [](NotchLayout& d) {
             d.right.erase(d.right.begin() + 3);
             d.left.push_back({"c", EarRule::WhenActive, ChipStyle::IconAndValue});
         }},
        {"an own entry takes the size in place",
         [](NotchLayout& d) { EditorInspector::setSize(d, "own", PanelSize::Row); },
         [](NotchLayout& d) { d.panel[1].size = PanelSize::Row; }},
        {"a covered card gets its own entry after its source's",
         [](NotchLayout& d) { EditorInspector::setSize(d, "src/card", PanelSize::Card); },
         [](NotchLayout& d) {
             d.panel.insert(d.panel.begin() + 1, PanelItem{"src/card", PanelSize::Card, {}});
         }},
        {"no entry: no size", [](NotchLayout& d) { EditorInspector::setSize(d, "elsewhere", PanelSize::Card); },
         [](NotchLayout&) {}},
        {"a tint on a key without appearance",
         [](NotchLayout& d) { EditorInspector::setTint(d, "plain", IconTint::Teal); },
         [](NotchLayout& d) {
             d.appearance["plain"] = {IconTint::Teal, std::nullopt, true};
         }},
        {"Automatic with no label and peeks on removes the entry",
         [](NotchLayout& d) { EditorInspector::setTint(d, "tinted", std::nullopt); },
         [](NotchLayout& d) { d.appearance.erase("tinted"); }},
        {"Automatic keeps a label", [](NotchLayout& d) { EditorInspector::setTint(d, "labelled", std::nullopt); },
         [](NotchLayout&) {}},
        {"Automatic keeps peeks off", [](NotchLayout& d) { EditorInspector::setTint(d, "quiet", std::nullopt); },
         [](NotchLayout&) {}},
        {"peeks off on a key without appearance", [](NotchLayout& d) { EditorInspector::flipPeeks(d, "plain"); },
         [](NotchLayout& d) {
             d.appearance["plain"] = {std::nullopt, std::nullopt, false};
         }},
        {"peeks off twice returns to no entry",
         [](NotchLayout& d) {
             EditorInspector::flipPeeks(d, "plain");
             EditorInspector::flipPeeks(d, "plain");
         },
         [](NotchLayout&) {}},
        {"peeks flipped on a tinted key keeps the tint",
         [](NotchLayout& d) { EditorInspector::flipPeeks(d, "tinted"); },
         [](NotchLayout& d) { d.appearance["tinted"].peeks = false; }},
        {"a card key stores under itself",
         [](NotchLayout& d) { EditorInspector::setTint(d, "src/card", IconTint::Mint); },
         [](NotchLayout& d) {
             d.appearance["src/card"] = {IconTint::Mint, std::nullopt, true};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NotchLayout pressed = draft();
        c.press(pressed);
        NotchLayout expected = draft();
        c.expected(expected);
        EXPECT_EQ(pressed, expected);
    }
}

TEST(EditorInspector, OffersSizesByTheFirstCardsLayout) {
    using Sizes = std::vector<PanelSize>;
    const Sizes three{PanelSize::Row, PanelSize::Tile, PanelSize::Card};
    const Sizes two{PanelSize::Row, PanelSize::Tile};
    const std::vector<VeskPtr> vesks = {
        card("s/1", "s").content(fixtures::stat()),    card("n/1", "n").content(fixtures::note("x")),
        card("m/1", "m").content(fixtures::media()),   card("f/1", "f").content(fixtures::files()),
        card("l/1", "l").content(fixtures::list()),    card("c/1", "c").content(fixtures::checklist({true})),
        card("mo/1", "mo").content(fixtures::month()), card("p/1", "p").content(fixtures::progress(3))};
    struct Case {
        std::string key;
        Sizes sizes;
    };
    const Case cases[] = {{"s", two},   {"s/1", two}, {"n", three},  {"m/1", two}, {"f", three},
                          {"l", three}, {"c", three}, {"mo", three}, {"p", two},   {"nothing", three}};
    for (const Case& c : cases) EXPECT_EQ(EditorInspector::offeredSizes(vesks, c.key), c.sizes) << c.key;
}

TEST(EditorInspector, TheHeaderNamesTheItem) {
    CatalogEntry source;
    source.id = "src";
    source.title = "Source";
    source.icon = "bolt";
    source.summary = "Does things";
    const VeskPtr live = card("src/card", "src").title("Build 42");
    struct Case {
        const char* name;
        std::optional<CatalogEntry> entry;
        VeskPtr live;
        EditorInspector::Header header;
    };
    const Case cases[] = {
        {"neither entry nor card", std::nullopt, nullptr, {"circle", std::nullopt, "k", ""}},
        {"an entry alone", source, nullptr, {"bolt", std::nullopt, "Source", "Does things"}},
        {"a card of a listed source", source, live, {"bolt", std::nullopt, "Build 42", "Source"}},
        {"a card alone", std::nullopt, live, {"circle", std::nullopt, "Build 42", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EditorInspector::header(c.entry, c.live, {}, "k"), c.header);
    }
    EXPECT_EQ(EditorInspector::header(source, nullptr, {IconTint::Red, std::nullopt, true}, "k").tint, IconTint::Red);
    EXPECT_EQ(EditorInspector::settingsSource("src/card"), "src");
    EXPECT_EQ(EditorInspector::settingsSource("src"), "src");
}

TEST(InspectorControls, SegmentsAndSwatches) {
    const auto rules = earRuleOptions();
    ASSERT_EQ(rules.size(), 3u);
    EXPECT_EQ(rules[1], (SegmentOption{"whenActive", "When active"}));
    EXPECT_EQ(rules[2].label, "Only alerts");
    const auto styles = chipStyleOptions();
    ASSERT_EQ(styles.size(), 4u);
    EXPECT_EQ(styles[0].label, "Icon + value");
    EXPECT_EQ(styles[3], (SegmentOption{"labelAndValue", "Label"}));
    EXPECT_EQ(panelSizeOptions({PanelSize::Row, PanelSize::Tile}),
              (std::vector<SegmentOption>{{"row", "Row"}, {"tile", "Tile"}}));
    EXPECT_EQ(selectedSegment(rules, "alerts"), 2u);
    EXPECT_EQ(selectedSegment(panelSizeOptions({PanelSize::Row, PanelSize::Tile}), "card"), std::nullopt)
        << "a selection outside the options lights nothing";

    const auto swatches = tintSwatches();
    ASSERT_EQ(swatches.size(), 13u);
    EXPECT_EQ(swatches.front(), (Swatch{std::nullopt, "Automatic", "a.circle.fill"}));
    EXPECT_EQ(swatches[1], (Swatch{IconTint::White, "White", ""}));
    EXPECT_EQ(swatches.back(), (Swatch{IconTint::Teal, "Teal", ""}));
    EXPECT_EQ(kSwatchSize, kSwatchCircle + 4);
}

TEST(EditorTray, FittingCountsKnownToolsTheTrayKeeps) {
    // Every title 40 pt wide: a word takes 58 of the 436-pt budget.
    const TitleWidth measure = [](std::string_view) { return 40.0; };
    const ToolLookup lookup = [](const std::string& id) -> std::optional<ToolDescriptor> {
        if (id.rfind("tool.", 0) != 0) return std::nullopt;
        ToolDescriptor tool;
        tool.id = id;
        tool.title = id;
        return tool;
    };
    auto ids = [](std::size_t count) {
        std::vector<std::string> out;
        for (std::size_t n = 0; n < count; ++n) out.push_back("tool." + std::to_string(n));
        return out;
    };
    struct Case {
        const char* name;
        std::vector<std::string> ids;
        std::size_t fitting;
    };
    std::vector<std::string> withUnknown = ids(3);
    withUnknown.insert(withUnknown.begin() + 1, "gone");
    const Case cases[] = {
        {"none", {}, 0},
        {"three fit", ids(3), 3},
        {"an unknown id is not counted", withUnknown, 3},
        {"the budget stops the row after six", ids(12), 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(trayFittingCount(c.ids, lookup, measure), c.fitting);
    }
}

}  // namespace editor_inspector_rules_test
}  // namespace nimbril
