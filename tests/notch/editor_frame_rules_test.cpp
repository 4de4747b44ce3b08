#include "app/notch/edit/editor_frame_rules.h"

#include "app/notch/edit/layout_editor.h"
#include "layout_printing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cctype>
#include <functional>
#include <limits>

namespace nimbril {
namespace editor_frame_rules_test {

TEST(EditorFrameRules, ScrollLimit) {
    struct Case {
        const char* name;
        bool dockShown;
        double dockHeight;
        double limit;
    };
    const Case cases[] = {
        {"a 200-pt dock", true, 200, 432},
        {"a 190-pt dock", true, 190, 442},
        {"the inspector instead of the dock", false, 200, 644},
        {"an unmeasured dock", true, 0, 632},
        {"a dock taller than the ceiling leaves nothing", true, 700, 0},
        {"a negative height counts as none", true, -30, 632},
        {"a height that is not a number counts as none", true, std::numeric_limits<double>::quiet_NaN(), 632},
    };
    for (const Case& c : cases) EXPECT_EQ(editorScrollLimit(c.dockShown, c.dockHeight), c.limit) << c.name;
}

TEST(EditorFrameRules, PanelAndTrayWidth) {
    struct Case {
        double open;
        double width;
    };
    const Case cases[] = {{680, 620}, {60, 0}, {40, 0}, {std::numeric_limits<double>::infinity(), 0}};
    for (const Case& c : cases) EXPECT_EQ(editorContentWidth(c.open), c.width) << c.open;
    EXPECT_EQ(kInitialDockHeight, 190);
}

TEST(EditorFrameRules, FullEarWarning) {
    EXPECT_EQ(fullEarWarning(LayoutSide::Right), "The right ear holds 5. Take one out to add another.");
    EXPECT_EQ(fullEarWarning(LayoutSide::Left), "The left ear holds 5. Take one out to add another.");
}

std::vector<std::string> titles(const std::vector<FooterSlot>& slots) {
    std::vector<std::string> result;
    for (const FooterSlot& slot : slots) result.push_back(slot.kind == FooterSlot::Kind::space ? "|" : slot.title);
    return result;
}

TEST(EditorFrameRules, FooterShowsRevertOnlyWithChanges) {
    struct Case {
        const char* name;
        std::function<void(LayoutEditor&)> edit;
        std::vector<std::string> titles;
    };
    NotchLayout opened;
    opened.left = {{"builtin.pip"}, {"builtin.timer"}};
    const Case cases[] = {
        {"a fresh editor", [](LayoutEditor&) {}, {"Setups", "|", "Cancel", "Done"}},
        {"an item moved",
         [](LayoutEditor& e) { e.remove(EditItem::vesk("builtin.pip", EditZone::ear(LayoutSide::Left))); },
         {"Setups", "Revert", "|", "Cancel", "Done"}},
        {"an item moved, then reverted",
         [](LayoutEditor& e) {
             e.remove(EditItem::vesk("builtin.pip", EditZone::ear(LayoutSide::Left)));
             e.revert();
         },
         {"Setups", "|", "Cancel", "Done"}},
    };
    for (const Case& c : cases) {
        LayoutEditor editor(opened);
        c.edit(editor);
        EXPECT_EQ(titles(editorFooter(editor.hasChanges())), c.titles) << c.name;
    }
}

TEST(EditorFrameRules, FooterButtons) {
    using Kind = FooterSlot::Kind;
    using Key = FooterSlot::Key;
    const std::vector<FooterSlot> expected{
        {Kind::setups, "Setups", "square.grid.2x2", false, Key::none},
        {Kind::revert, "Revert", "arrow.uturn.backward", false, Key::none},
        {Kind::space, "", "", false, Key::none},
        {Kind::cancel, "Cancel", "", false, Key::cancel},
        {Kind::done, "Done", "", true, Key::defaultAction},
    };
    EXPECT_EQ(editorFooter(true), expected);
}

TEST(EditorFrameRules, RevertClearsTheSelection) {
    LayoutEditor editor(NotchLayout{});
    editor.add(EditItem::tool("tool.qr", EditZone::dock()), std::nullopt);
    editor.select(EditItem::tool("tool.qr", EditZone::tray()));
    editor.revert();
    EXPECT_EQ(editor.draft, NotchLayout{});
    EXPECT_FALSE(editor.selection());
    EXPECT_FALSE(editor.hasChanges());
}

TEST(EditorFrameRules, SetupsMenu) {
    std::vector<std::string> shown;
    for (const PopUpMenuItem& item : setupsMenuItems()) {
        EXPECT_FALSE(item.checked) << item.title;
        EXPECT_FALSE(item.shortcut) << item.title;
        EXPECT_TRUE(item.enabled) << item.title;
        shown.push_back(item.title);
    }
    const std::vector<std::string> expected{"Start from Essentials",
                                            "Start from Developer",
                                            "Start from Designer",
                                            "Start from Founder",
                                            "Start from Markets",
                                            "Start from Quiet",
                                            "",
                                            "Import Setup…",
                                            "Export Setup…"};
    EXPECT_EQ(shown, expected);
}

TEST(EditorFrameRules, SetupsChoices) {
    using Kind = SetupsChoice::Kind;
    struct Case {
        std::size_t index;
        std::optional<SetupsChoice> choice;
    };
    const Case cases[] = {
        {0, SetupsChoice{Kind::starter, StarterSetup::Essentials}},
        {3, SetupsChoice{Kind::starter, StarterSetup::Founder}},
        {5, SetupsChoice{Kind::starter, StarterSetup::Quiet}},
        {6, std::nullopt},
        {7, SetupsChoice{Kind::importSetup, std::nullopt}},
        {8, SetupsChoice{Kind::exportSetup, std::nullopt}},
        {9, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(setupsChoice(c.index), c.choice) << c.index;
    // Every menu item's choice matches its title.
    const std::vector<PopUpMenuItem> items = setupsMenuItems();
    for (std::size_t index = 0; index < allStarterSetups.size(); ++index) {
        ASSERT_TRUE(setupsChoice(index));
        const std::string starter(name(*setupsChoice(index)->starter));
        EXPECT_EQ(items[index].title.substr(11),
                  std::string(1, static_cast<char>(std::toupper(starter[0]))) + starter.substr(1));
    }
}

TEST(EditorFrameRules, AStarterChoiceLeavesOutAbsentSources) {
    struct Case {
        const char* name;
        NotchLayout opened;
        SetupsChoice choice;
        std::set<std::string> absent;
        bool applied;
        bool hasChanges;
    };
    const Case cases[] = {
        {"a starter equal to the opened layout leaves Revert hidden",
         starterLayout(StarterSetup::Quiet),
         {SetupsChoice::Kind::starter, StarterSetup::Quiet},
         {},
         true,
         false},
        {"another starter",
         starterLayout(StarterSetup::Quiet),
         {SetupsChoice::Kind::starter, StarterSetup::Essentials},
         {},
         true,
         true},
        {"import is left to the file panels",
         starterLayout(StarterSetup::Quiet),
         {SetupsChoice::Kind::importSetup, std::nullopt},
         {},
         false,
         false},
    };
    for (const Case& c : cases) {
        LayoutEditor editor(c.opened);
        EXPECT_EQ(applyStarterChoice(editor, c.choice, c.absent), c.applied) << c.name;
        EXPECT_EQ(editor.hasChanges(), c.hasChanges) << c.name;
    }
    LayoutEditor editor(NotchLayout{});
    applyStarterChoice(editor, {SetupsChoice::Kind::starter, StarterSetup::Essentials}, {"builtin.battery"});
    EXPECT_FALSE(editor.draft.earItem("builtin.battery"));
    EXPECT_TRUE(editor.draft.earItem("builtin.timer"));
}

}  // namespace editor_frame_rules_test
}  // namespace nimbril
