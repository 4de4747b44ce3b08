#include "app/layout/notch_layout.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace nimbril {
namespace notch_layout_edits_test {

using Side = NotchLayout::Side;

std::vector<std::string> keys(const std::vector<EarItem>& items) {
    std::vector<std::string> result;
    for (const EarItem& item : items) result.push_back(item.key);
    return result;
}

std::vector<std::string> keys(const std::vector<PanelItem>& items) {
    std::vector<std::string> result;
    for (const PanelItem& item : items) result.push_back(item.key);
    return result;
}

TEST(NotchLayoutEdits, PinMovesAKeyBetweenEarsKeepingItsStyleOnly) {
    NotchLayout layout;
    layout.left = {{"a", EarRule::Alerts, ChipStyle::Value}, {"b", EarRule::Always, ChipStyle::Icon}};
    layout.right = {{"c", EarRule::Always, ChipStyle::IconAndValue}};
    layout.pin("a", Side::Right);
    EXPECT_EQ(keys(layout.left), (std::vector<std::string>{"b"}));
    ASSERT_EQ(layout.right.size(), 2u);
    EXPECT_EQ(layout.right[1], (EarItem{"a", EarRule::Always, ChipStyle::Value}));

    layout.pin("new", Side::Left, std::nullopt, EarRule::WhenActive);
    EXPECT_EQ(layout.left.back(), (EarItem{"new", EarRule::WhenActive, ChipStyle::IconAndValue}));
}

TEST(NotchLayoutEdits, InsertionIndexesAreClamped) {
    struct Case {
        std::optional<std::ptrdiff_t> index;
        std::vector<std::string> ear;
        std::vector<std::string> tools;
    } cases[] = {
        {std::nullopt, {"a", "b", "c", "x"}, {"t1", "t2", "t3", "x"}},
        {-3, {"x", "a", "b", "c"}, {"x", "t1", "t2", "t3"}},
        {0, {"x", "a", "b", "c"}, {"x", "t1", "t2", "t3"}},
        {1, {"a", "x", "b", "c"}, {"t1", "x", "t2", "t3"}},
        {99, {"a", "b", "c", "x"}, {"t1", "t2", "t3", "x"}},
    };
    for (const Case& c : cases) {
        NotchLayout layout;
        for (const char* key : {"a", "b", "c"}) layout.pin(key, Side::Left);
        layout.tools = {"t1", "t2", "t3"};
        layout.pin("x", Side::Left, c.index);
        layout.addTool("x", c.index);
        EXPECT_EQ(keys(layout.left), c.ear) << c.index.value_or(-100);
        EXPECT_EQ(layout.tools, c.tools) << c.index.value_or(-100);
    }
}

TEST(NotchLayoutEdits, PinAfterRemovalCountsInTheShortenedEar) {
    NotchLayout layout;
    for (const char* key : {"a", "b", "c"}) layout.pin(key, Side::Left);
    layout.pin("a", Side::Left, 2);
    EXPECT_EQ(keys(layout.left), (std::vector<std::string>{"b", "c", "a"}));
}

TEST(NotchLayoutEdits, HasRoomChecksTheEarLimit) {
    NotchLayout layout;
    for (const char* key : {"a", "b", "c", "d", "e"}) layout.pin(key, Side::Left);
    EXPECT_FALSE(layout.hasRoom("f", Side::Left));
    EXPECT_TRUE(layout.hasRoom("f", Side::Right));
    EXPECT_TRUE(layout.hasRoom("c", Side::Left));
    layout.pin("f", Side::Left);  // pin itself does not check
    EXPECT_EQ(layout.left.size(), 6u);
    EXPECT_TRUE(layout.hasRoom("f", Side::Left)) << "a key already there only moves";
}

TEST(NotchLayoutEdits, UnpinTouchesOnlyTheEars) {
    NotchLayout layout;
    layout.left = {{"a"}, {"b"}};
    layout.right = {{"a"}};
    layout.panel = {{"a"}};
    layout.tools = {"a"};
    layout.unpin("a");
    EXPECT_EQ(keys(layout.left), (std::vector<std::string>{"b"}));
    EXPECT_TRUE(layout.right.empty());
    EXPECT_EQ(layout.panel.size(), 1u);
    EXPECT_EQ(layout.tools.size(), 1u);
}

TEST(NotchLayoutEdits, AddToPanelMovesAndKeepsHiding) {
    struct Case {
        const char* name;
        std::optional<std::ptrdiff_t> index;
        std::optional<PanelSize> size;
        std::vector<std::string> order;
        PanelSize expectedSize;
    } cases[] = {
        {"no index, no size", std::nullopt, std::nullopt, {"a", "c", "b"}, PanelSize::Tile},
        {"size card", std::nullopt, PanelSize::Card, {"a", "c", "b"}, PanelSize::Card},
        {"to the front", 0, std::nullopt, {"b", "a", "c"}, PanelSize::Tile},
    };
    for (const Case& c : cases) {
        NotchLayout layout;
        layout.panel = {{"a"}, {"b", PanelSize::Tile, {"b/1"}}, {"c"}};
        layout.addToPanel("b", c.index, c.size);
        EXPECT_EQ(keys(layout.panel), c.order) << c.name;
        auto moved = std::find_if(layout.panel.begin(), layout.panel.end(), [](auto& i) { return i.key == "b"; });
        EXPECT_EQ(moved->size, c.expectedSize) << c.name;
        EXPECT_EQ(moved->hiding, (std::vector<std::string>{"b/1"})) << c.name;
    }
    NotchLayout fresh;
    fresh.addToPanel("z");
    EXPECT_EQ(fresh.panel, (std::vector<PanelItem>{{"z", PanelSize::Row, {}}}));
}

TEST(NotchLayoutEdits, AddToPanelMovesTheThirdToTheFront) {
    NotchLayout layout;
    layout.panel = {{"a"}, {"b"}, {"c"}};
    layout.addToPanel("c", 0);
    EXPECT_EQ(keys(layout.panel), (std::vector<std::string>{"c", "a", "b"}));
    layout.removeFromPanel("a");
    EXPECT_EQ(keys(layout.panel), (std::vector<std::string>{"c", "b"}));
}

TEST(NotchLayoutEdits, HideInPanelAddsACardOnceToItsSourceEntry) {
    NotchLayout layout;
    layout.panel = {{"other"}, {"src/card"}, {"src"}};
    layout.hideInPanel("nobody/card");
    layout.hideInPanel("src/card");
    layout.hideInPanel("src/card");
    EXPECT_TRUE(layout.panel[0].hiding.empty());
    EXPECT_TRUE(layout.panel[1].hiding.empty()) << "the card's own item is never the one changed";
    EXPECT_EQ(layout.panel[2].hiding, (std::vector<std::string>{"src/card"}));
    NotchLayout unplaced;
    unplaced.hideInPanel("src/card");
    EXPECT_EQ(unplaced, NotchLayout{});
}

TEST(NotchLayoutEdits, ToolsStayUnique) {
    NotchLayout layout;
    layout.tools = {"a", "b", "a"};
    layout.addTool("a");
    EXPECT_EQ(layout.tools, (std::vector<std::string>{"b", "a"}));
    layout.removeTool("a");
    EXPECT_EQ(layout.tools, (std::vector<std::string>{"b"}));
}

TEST(NotchLayoutQueries, WhereKeysAndSourcesSit) {
    NotchLayout layout;
    layout.left = {{"l"}, {"dup"}};
    layout.right = {{"src/one"}, {"dup"}};
    layout.panel = {{"src/own"}, {"src"}, {"p"}};
    layout.appearance = {{"appearanceOnly", {}}};
    layout.tools = {"toolOnly"};

    auto located = layout.earItem("dup");
    ASSERT_TRUE(located);
    EXPECT_EQ(located->side, Side::Left);
    EXPECT_EQ(located->index, 1u);
    EXPECT_EQ(layout.earItem("src/one")->side, Side::Right);
    EXPECT_FALSE(layout.earItem("src"));

    EXPECT_EQ(layout.placedKeys(), (std::unordered_set<std::string>{"l", "dup", "src/one", "src/own", "src", "p"}));

    EXPECT_EQ(layout.panelIndex("src/own"), 1u) << "the source entry wins over the card's own item";
    EXPECT_EQ(layout.panelIndex("src/other"), 1u);
    EXPECT_FALSE(layout.panelIndex("p"));
    NotchLayout cardOnly;
    cardOnly.panel = {{"s/c"}};
    EXPECT_FALSE(cardOnly.panelIndex("s/c"));

    auto placement = layout.placement("src");
    ASSERT_TRUE(placement);
    EXPECT_EQ(placement->ear, Side::Right);
    EXPECT_TRUE(placement->inPanel);
    EXPECT_FALSE(layout.placement("unplaced"));
    EXPECT_FALSE(layout.placement("sr")) << "a prefix that is not followed by / is another source";
    EXPECT_EQ(layout.placement("p")->ear, std::nullopt);

    EXPECT_EQ(layout.itemKeys("src"), (std::vector<std::string>{"src/one", "src/own"}));
    EXPECT_TRUE(layout.itemKeys("p").empty()) << "a source placed by its own id has no single-card keys";
}

TEST(NotchLayoutTransforms, RenamingSourcesKeepsTheFirstOfEachKey) {
    NotchLayout layout;
    layout.version = 2;
    layout.left = {{"a", EarRule::Alerts}, {"b"}, {"a/card"}};
    layout.panel = {{"b", PanelSize::Tile, {"a/x"}}, {"/a/y"}};
    layout.tools = {"a"};
    layout.appearance = {{"a", {IconTint::Red, {}, true}}, {"a/card", {}}};
    NotchLayout renamed = layout.renamingSources({{"a", "b"}});
    EXPECT_EQ(renamed.left, (std::vector<EarItem>{{"b", EarRule::Alerts}, {"b/card"}}));
    EXPECT_EQ(renamed.panel, (std::vector<PanelItem>{{"b", PanelSize::Tile, {"a/x"}}, {"b/y"}}));
    EXPECT_EQ(renamed.tools, layout.tools);
    EXPECT_EQ(renamed.version, 2);
    EXPECT_EQ(renamed.appearance.count("b"), 1u);
    EXPECT_EQ(renamed.appearance.count("b/card"), 1u);
    EXPECT_EQ(renamed.appearance.count("a"), 0u);
    EXPECT_EQ(layout.left[0].key, "a") << "the receiver is unchanged";
    EXPECT_EQ(layout.renamingSources({{"ab", "z"}}), layout) << "only whole source parts are renamed";
}

TEST(NotchLayoutTransforms, RenamingSourcesRewritesEachKeyForm) {
    struct Case {
        const char* key;
        const char* expected;
    } cases[] = {
        {"a", "b"},         {"a/x", "b/x"},   {"/a/x", "b/x"}, {"//a//x", "b//x"}, {"/a", "b"},
        {"a/x/y", "b/x/y"}, {"ab/x", "ab/x"}, {"x/a", "x/a"},  {"a.b/x", "a.b/x"},
    };
    for (const Case& c : cases) {
        NotchLayout layout;
        layout.right = {{c.key}};
        layout.appearance = {{c.key, {}}};
        NotchLayout renamed = layout.renamingSources({{"a", "b"}});
        ASSERT_EQ(renamed.right.size(), 1u) << c.key;
        EXPECT_EQ(renamed.right[0].key, c.expected) << c.key;
        EXPECT_EQ(renamed.appearance.count(c.expected), 1u) << c.key;
    }
}

TEST(NotchLayoutTransforms, RetiredKeysMoveToTheirNewNames) {
    NotchLayout layout;
    layout.left = {{"x"}, {"builtin.clipboard", EarRule::Alerts, ChipStyle::Value}};
    layout.panel = {{"builtin.clipboard", PanelSize::Tile, {"builtin.clipboard/1"}}, {"builtin.clipboard/2"}};
    layout.appearance = {{"builtin.clipboard", {IconTint::Blue, "Clips", true}}, {"builtin.clipboard/2", {}}};
    layout.tools = {"builtin.clipboard"};

    NotchLayout moved = layout.replacingRetiredKeys();
    EXPECT_EQ(moved.left,
              (std::vector<EarItem>{{"x"}, {"builtin.clipboardhistory", EarRule::Alerts, ChipStyle::Value}}));
    EXPECT_EQ(moved.panel, (std::vector<PanelItem>{{"builtin.clipboardhistory", PanelSize::Tile, {}}}));
    EXPECT_EQ(moved.appearance,
              (std::map<std::string, VeskAppearance>{{"builtin.clipboardhistory", {IconTint::Blue, "Clips", true}}}));
    EXPECT_EQ(moved.tools, layout.tools);

    NotchLayout alreadyNew = layout;
    alreadyNew.panel.push_back({"builtin.clipboardhistory", PanelSize::Card, {}});
    NotchLayout dropped = alreadyNew.replacingRetiredKeys();
    EXPECT_EQ(keys(dropped.left), (std::vector<std::string>{"x"}));
    EXPECT_EQ(dropped.panel, (std::vector<PanelItem>{{"builtin.clipboardhistory", PanelSize::Card, {}}}));
    EXPECT_TRUE(dropped.appearance.empty()) << "the old look is dropped, not copied";

    NotchLayout cardKey;
    cardKey.right = {{"dev.nimbril.vercel/deployment"}};
    EXPECT_EQ(keys(cardKey.replacingRetiredKeys().right), (std::vector<std::string>{"dev.nimbril.vercel/deploys"}));

    NotchLayout onlyLook;
    onlyLook.appearance = {{"builtin.clipboard", {}}};
    EXPECT_EQ(onlyLook.replacingRetiredKeys(), onlyLook);
}

}  // namespace notch_layout_edits_test
}  // namespace nimbril
