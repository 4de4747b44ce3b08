#include "app/notch/edit/layout_editor.h"
#include "app/notch/edit/layout_drop.h"

#include "layout_printing.h"

#include <gtest/gtest.h>

#include <functional>

namespace nimbril {
namespace layout_editor_test {

const EditZone kLeft = EditZone::ear(LayoutSide::Left);
const EditZone kRight = EditZone::ear(LayoutSide::Right);
const EditZone kPanel = EditZone::panel();
const EditZone kTray = EditZone::tray();
const EditZone kDock = EditZone::dock();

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

using Keys = std::vector<std::string>;

NotchLayout opened() {
    NotchLayout layout;
    layout.left = {{"builtin.pip", EarRule::Always, ChipStyle::Icon}, {"builtin.timer"}, {"builtin.calendar"}};
    layout.right = {{"a"}, {"b"}, {"c"}, {"d"}, {"e"}};
    layout.panel = {{"builtin.notes", PanelSize::Tile, {"builtin.notes/old"}}, {"builtin.timer"}};
    layout.tools = {"tool.ruler", "tool.color"};
    return layout;
}

TEST(LayoutEditor, StartsFromTheLayoutItWasOpenedWith) {
    LayoutEditor editor(opened());
    EXPECT_EQ(editor.draft, opened());
    EXPECT_EQ(editor.original, opened());
    EXPECT_FALSE(editor.hasChanges());
    EXPECT_FALSE(editor.selection());
    EXPECT_EQ(editor.reveals(), 0);
    EXPECT_FALSE(editor.drag);
    EXPECT_EQ(editor.dragLocation, Point{});
    EXPECT_EQ(editor.searchRequests, 0);
}

TEST(LayoutEditor, ListsTheItemsOfEachPlace) {
    LayoutEditor editor(opened());
    editor.draft.left.push_back({"builtin.timer"});  // duplicates are shown as they stand
    struct Case {
        EditZone zone;
        std::vector<EditItem> items;
    };
    const Case cases[] = {
        {kLeft,
         {EditItem::vesk("builtin.pip", kLeft), EditItem::vesk("builtin.timer", kLeft),
          EditItem::vesk("builtin.calendar", kLeft), EditItem::vesk("builtin.timer", kLeft)}},
        {kPanel, {EditItem::vesk("builtin.notes", kPanel), EditItem::vesk("builtin.timer", kPanel)}},
        {kTray, {EditItem::tool("tool.ruler", kTray), EditItem::tool("tool.color", kTray)}},
        {kDock, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(editor.items(c.zone), c.items) << ::testing::PrintToString(c.zone);
    }
}

TEST(LayoutEditor, HasChangesComparesContent) {
    struct Case {
        const char* name;
        std::function<void(LayoutEditor&)> edit;
        bool changed;
    };
    const Case cases[] = {
        {"nothing done", [](LayoutEditor&) {}, false},
        {"an ear item moved and moved back",
         [](LayoutEditor& e) {
             e.draft = applying(e.draft, {EditItem::vesk("builtin.pip", kLeft), {kLeft, 3}});
             e.draft = applying(e.draft, {EditItem::vesk("builtin.pip", kLeft), {kLeft, 0}});
         },
         false},
        {"reordered only",
         [](LayoutEditor& e) {
             e.draft = applying(e.draft, {EditItem::tool("tool.color", kTray), {kTray, 0}});
         },
         true},
        {"a style changed", [](LayoutEditor& e) { e.draft.left[1].style = ChipStyle::Value; }, true},
        {"a hidden card shown again", [](LayoutEditor& e) { e.draft.panel[0].hiding.clear(); }, true},
        {"an appearance added", [](LayoutEditor& e) { e.draft.appearance["builtin.pip"].peeks = false; }, true},
        {"reverted after a change",
         [](LayoutEditor& e) {
             e.remove(EditItem::vesk("builtin.timer", kPanel));
             e.revert();
         },
         false},
    };
    for (const Case& c : cases) {
        LayoutEditor editor(opened());
        c.edit(editor);
        EXPECT_EQ(editor.hasChanges(), c.changed) << c.name;
    }
}

TEST(LayoutEditor, AddsFromTheDock) {
    struct Case {
        const char* name;
        EditItem item;
        std::optional<DefaultPlacement> placement;
        std::function<void(NotchLayout&)> change;
    };
    const Case cases[] = {
        {"a tool goes to the tray's end", EditItem::tool("tool.qr", kDock), std::nullopt,
         [](NotchLayout& l) { l.tools.push_back("tool.qr"); }},
        {"a tool already in the tray moves to its end", EditItem::tool("tool.ruler", kDock), std::nullopt,
         [](NotchLayout& l) {
             l.tools = {"tool.color", "tool.ruler"};
         }},
        {"a source without a placement goes to the panel's end as a row", EditItem::vesk("builtin.weather", kDock),
         std::nullopt, [](NotchLayout& l) { l.panel.push_back({"builtin.weather"}); }},
        {"a source whose placement names a full ear goes to the panel only", EditItem::vesk("builtin.weather", kDock),
         DefaultPlacement{LayoutSide::Right, EarRule::Alerts, PanelSize::Card},
         [](NotchLayout& l) {
             l.panel.push_back({"builtin.weather", PanelSize::Card});
         }},
        {"a source with room goes to the panel and the ear's end", EditItem::vesk("builtin.weather", kDock),
         DefaultPlacement{LayoutSide::Left, EarRule::Alerts, PanelSize::Tile},
         [](NotchLayout& l) {
             l.panel.push_back({"builtin.weather", PanelSize::Tile});
             l.left.push_back({"builtin.weather", EarRule::Alerts});
         }},
        {"a panel source moves to the end with its hiding list emptied", EditItem::vesk("builtin.notes", kDock),
         std::nullopt,
         [](NotchLayout& l) {
             l.panel = {{"builtin.timer"}, {"builtin.notes", PanelSize::Tile}};
         }},
        {"a placed source moves ears, keeping its style and taking the rule", EditItem::vesk("builtin.pip", kDock),
         DefaultPlacement{LayoutSide::Left, EarRule::WhenActive, PanelSize::Row},
         [](NotchLayout& l) {
             l.left = {{"builtin.timer"}, {"builtin.calendar"}, {"builtin.pip", EarRule::WhenActive, ChipStyle::Icon}};
             l.panel.push_back({"builtin.pip"});
         }},
        {"a full ear takes a key it already holds", EditItem::vesk("c", kDock),
         DefaultPlacement{LayoutSide::Right, EarRule::Always, PanelSize::Row},
         [](NotchLayout& l) {
             l.right = {{"a"}, {"b"}, {"d"}, {"e"}, {"c"}};
             l.panel.push_back({"c"});
         }},
    };
    for (const Case& c : cases) {
        LayoutEditor editor(opened());
        editor.add(c.item, c.placement);
        NotchLayout expected = opened();
        c.change(expected);
        EXPECT_EQ(editor.draft, expected) << c.name;
        EXPECT_EQ(editor.reveals(), 1) << c.name;
    }
}

TEST(LayoutEditor, RevealsOnEveryAddAndEveryNewSelection) {
    LayoutEditor editor(opened());
    const EditItem pip = EditItem::vesk("builtin.pip", kLeft);
    editor.select(pip);
    EXPECT_EQ(editor.reveals(), 1);
    editor.select(pip);
    EXPECT_EQ(editor.reveals(), 1) << "the same item again";
    editor.select(std::nullopt);
    EXPECT_EQ(editor.reveals(), 1) << "clearing reveals nothing";
    editor.select(pip);
    EXPECT_EQ(editor.reveals(), 2) << "chosen again after none";
    editor.select(EditItem::vesk("builtin.pip", kPanel));
    EXPECT_EQ(editor.reveals(), 3) << "the same key in another place is another item";
    editor.add(EditItem::tool("tool.qr", kDock), std::nullopt);
    editor.add(EditItem::tool("tool.qr", kDock), std::nullopt);
    EXPECT_EQ(editor.reveals(), 5);
}

TEST(LayoutEditor, RemovingTheSelectedItemClosesTheInspector) {
    LayoutEditor editor(opened());
    editor.select(EditItem::vesk("builtin.timer", kLeft));
    editor.remove(EditItem::vesk("builtin.pip", kLeft));
    EXPECT_TRUE(editor.selection()) << "another item removed";
    EXPECT_EQ(keys(editor.draft.left), (Keys{"builtin.timer", "builtin.calendar"}));
    editor.remove(EditItem::vesk("builtin.timer", kLeft));
    EXPECT_FALSE(editor.selection());
    EXPECT_EQ(keys(editor.draft.left), Keys{"builtin.calendar"});
    EXPECT_EQ(keys(editor.draft.panel), (Keys{"builtin.notes", "builtin.timer"})) << "an ear item leaves the panel";
    editor.remove(EditItem::tool("tool.ruler", kTray));
    EXPECT_EQ(editor.draft.tools, Keys{"tool.color"});
}

TEST(LayoutEditor, AStarterLeavesOutExactlyTheKeysGiven) {
    LayoutEditor editor(opened());
    editor.select(EditItem::vesk("builtin.pip", kLeft));
    editor.apply(StarterSetup::Essentials, {"builtin.calendar", "builtin.weather/today", "builtin.pip/x"});
    EXPECT_EQ(keys(editor.draft.left), (Keys{"builtin.pip", "builtin.nowplaying"}));
    EXPECT_EQ(keys(editor.draft.right), (Keys{"builtin.timer", "builtin.battery"}));
    EXPECT_EQ(keys(editor.draft.panel), (Keys{"builtin.nowplaying", "builtin.timer", "builtin.weather"}));
    EXPECT_EQ(editor.draft.tools, starterLayout(StarterSetup::Essentials).tools);
    EXPECT_FALSE(editor.selection());
    EXPECT_EQ(editor.original, opened()) << "Revert still goes back to the opened layout";
}

// Places laid out as the editor shows them: the ears side by side at the top, the panel below,
// then the tray, then the dock; the tray starts 4 pt below the panel, so their grown frames meet.
struct Scene {
    LayoutEditor editor{opened()};

    Scene() {
        editor.zoneFrames = {{kLeft, {0, 0, 150, 30}},
                             {kRight, {250, 0, 150, 30}},
                             {kPanel, {0, 40, 400, 200}},
                             {kTray, {0, 244, 400, 40}},
                             {kDock, {0, 320, 400, 200}}};
        // Ear chips 40 wide from x 10; panel entries two to a row, 100 high; tray tools 40 wide.
        place(kLeft, [](std::size_t n) { return Rect{10 + 45.0 * n, 5, 40, 20}; });
        place(kRight, [](std::size_t n) { return Rect{255 + 28.0 * n, 5, 25, 20}; });
        place(kPanel, [](std::size_t n) { return Rect{200.0 * (n % 2), 40 + 100.0 * (n / 2), 200, 100}; });
        place(kTray, [](std::size_t n) { return Rect{10 + 50.0 * n, 250, 40, 30}; });
    }

    void place(EditZone zone, const std::function<Rect(std::size_t)>& frame) {
        const std::vector<EditItem> shown = editor.items(zone);
        for (std::size_t n = 0; n < shown.size(); ++n) editor.itemFrames[shown[n]] = frame(n);
    }
};

TEST(LayoutEditor, FindsWhereADragWouldLand) {
    struct Case {
        const char* name;
        EditItem item;
        Point point;
        std::optional<DropTarget> target;
    };
    const Case cases[] = {
        {"inside the panel", EditItem::vesk("builtin.weather", kDock), {50, 100}, DropTarget{kPanel, 0}},
        {"5 pt left of the panel", EditItem::vesk("builtin.weather", kDock), {-5, 100}, DropTarget{kPanel, 0}},
        {"7 pt left of the panel", EditItem::vesk("builtin.weather", kDock), {-7, 100}, std::nullopt},
        {"where the left ear and the panel overlap",
         EditItem::vesk("builtin.weather", kPanel),
         {5, 35},
         DropTarget{kLeft, 0}},
        {"a tool over the panel and the tray", EditItem::tool("tool.ruler", kTray), {50, 245}, std::nullopt},
        {"a tool over the tray only", EditItem::tool("tool.qr", kDock), {5, 260}, DropTarget{kTray, 0}},
        {"a vesk over the tray", EditItem::vesk("builtin.timer", kPanel), {5, 270}, std::nullopt},
        {"a dock row over the dock", EditItem::vesk("builtin.weather", kDock), {100, 400}, std::nullopt},
        {"a dock tool over the dock", EditItem::tool("tool.qr", kDock), {100, 400}, std::nullopt},
        {"an ear item over the dock", EditItem::vesk("builtin.pip", kLeft), {100, 400}, DropTarget{kDock, 0}},
        {"a tray tool over the dock", EditItem::tool("tool.ruler", kTray), {100, 400}, DropTarget{kDock, 0}},
        {"a tool over an ear", EditItem::tool("tool.ruler", kTray), {20, 10}, std::nullopt},
        {"a sixth source over the full right ear", EditItem::vesk("builtin.pip", kLeft), {300, 10}, std::nullopt},
        {"a key of the full ear moved inside it", EditItem::vesk("a", kRight), {400, 10}, DropTarget{kRight, 5}},
        {"between nothing at all", EditItem::vesk("builtin.pip", kLeft), {200, 300}, std::nullopt},
        {"second of three ear items right of the third",
         EditItem::vesk("builtin.timer", kLeft),
         {140, 15},
         DropTarget{kLeft, 3}},
        {"left of the second ear item's middle",
         EditItem::vesk("builtin.calendar", kLeft),
         {70, 15},
         DropTarget{kLeft, 1}},
        {"the dragged item's own frame is skipped",
         EditItem::vesk("builtin.pip", kLeft),
         {25, 15},
         DropTarget{kLeft, 1}},
        {"panel: an entry beginning below the pointer",
         EditItem::vesk("builtin.weather", kDock),
         {200, 37},
         DropTarget{kPanel, 0}},
        {"panel: right of the last entry's middle, on its row",
         EditItem::vesk("builtin.weather", kDock),
         {350, 100},
         DropTarget{kPanel, 2}},
        {"panel: on the second entry's middle is not left of it",
         EditItem::vesk("builtin.weather", kDock),
         {300, 100},
         DropTarget{kPanel, 2}},
        {"panel: left of the second entry's middle",
         EditItem::vesk("builtin.weather", kDock),
         {250, 100},
         DropTarget{kPanel, 1}},
        {"tray: after both tools", EditItem::tool("tool.qr", kDock), {300, 260}, DropTarget{kTray, 2}},
        {"tray: before the second tool", EditItem::tool("tool.qr", kDock), {60, 260}, DropTarget{kTray, 1}},
    };
    for (const Case& c : cases) {
        Scene scene;
        EXPECT_EQ(scene.editor.dropTarget(c.item, c.point), c.target) << c.name;
    }
}

TEST(LayoutEditor, ThePanelWrapsIntoRows) {
    Scene scene;
    scene.editor.draft.panel.push_back({"builtin.weather"});
    scene.place(kPanel, [](std::size_t n) { return Rect{200.0 * (n % 2), 40 + 100.0 * (n / 2), 200, 100}; });
    struct Case {
        const char* name;
        Point point;
        std::ptrdiff_t index;
    };
    const Case cases[] = {
        {"right of the first row's end: before the next row", {350, 120}, 2},
        {"left of the second row's entry", {50, 200}, 2},
        {"right of the second row's entry", {150, 200}, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scene.editor.dropTarget(EditItem::vesk("builtin.pip", kLeft), c.point), (DropTarget{kPanel, c.index}))
            << c.name;
    }
}

TEST(LayoutEditor, APlaceWithoutAFrameIsSkipped) {
    Scene scene;
    scene.editor.zoneFrames.erase(kLeft);
    EXPECT_EQ(scene.editor.dropTarget(EditItem::vesk("builtin.weather", kDock), {5, 35}), (DropTarget{kPanel, 0}));
}

TEST(LayoutEditor, ADragMovesTheItemOnRelease) {
    Scene scene;
    LayoutEditor& editor = scene.editor;
    editor.select(EditItem::vesk("builtin.calendar", kLeft));
    const EditItem timer = EditItem::vesk("builtin.timer", kLeft);
    editor.dragChanged(timer, {20, 15});
    EXPECT_FALSE(editor.selection()) << "starting a drag closes the inspector";
    editor.select(EditItem::vesk("builtin.calendar", kLeft));
    editor.dragChanged(timer, {140, 15});
    EXPECT_TRUE(editor.selection()) << "only the first move of a drag clears it";
    EXPECT_EQ(editor.dragLocation, (Point{140, 15}));
    ASSERT_TRUE(editor.drag);
    EXPECT_EQ(editor.drag->target, (DropTarget{kLeft, 3}));
    editor.dragEnded();
    EXPECT_EQ(keys(editor.draft.left), (Keys{"builtin.pip", "builtin.calendar", "builtin.timer"}));
    EXPECT_FALSE(editor.drag);
    EXPECT_EQ(editor.dragLocation, (Point{140, 15})) << "the last location is kept";
}

TEST(LayoutEditor, AFullEarRefusesADragAndSaysSo) {
    Scene scene;
    LayoutEditor& editor = scene.editor;
    struct Case {
        const char* name;
        EditItem item;
        Point point;
        std::optional<LayoutSide> full;
    };
    const Case cases[] = {
        {"a sixth source over the full right ear", EditItem::vesk("builtin.pip", kLeft), {300, 10}, LayoutSide::Right},
        {"6 pt beside it still counts", EditItem::vesk("builtin.pip", kLeft), {406, 10}, LayoutSide::Right},
        {"one of its own keys", EditItem::vesk("a", kRight), {300, 10}, std::nullopt},
        {"a tool never", EditItem::tool("tool.ruler", kTray), {300, 10}, std::nullopt},
        {"the left ear has room", EditItem::vesk("a", kRight), {20, 10}, std::nullopt},
    };
    for (const Case& c : cases) {
        editor.dragChanged(c.item, c.point);
        EXPECT_EQ(editor.fullEarUnderDrag, c.full) << c.name;
    }
    editor.dragChanged(EditItem::vesk("builtin.pip", kLeft), {300, 10});
    EXPECT_FALSE(editor.drag->target);
    editor.dragEnded();
    EXPECT_EQ(editor.draft, opened()) << "released over a refusing place";
    EXPECT_FALSE(editor.fullEarUnderDrag);
    EXPECT_FALSE(editor.drag);
}

TEST(LayoutEditor, TypedCharactersOpenTheSearchOnce) {
    LayoutEditor editor(opened());
    editor.typeIntoSearch("w");
    editor.typeIntoSearch("e");
    EXPECT_EQ(editor.searchRequests, 1);
    EXPECT_EQ(editor.pendingSearch, "we");
    editor.pendingSearch.clear();  // the field took them
    editor.typeIntoSearch("x");
    EXPECT_EQ(editor.searchRequests, 2);
}

}  // namespace layout_editor_test
}  // namespace nimbril
