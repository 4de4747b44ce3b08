#include "app/notch/edit/editor_ear_rules.h"

#include "app/notch/edit/layout_editor.h"
#include "layout_printing.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace editor_ear_rules_test {

const EditZone kLeft = EditZone::ear(LayoutSide::Left);
const EditZone kRight = EditZone::ear(LayoutSide::Right);

NotchLayout fullRight() {
    NotchLayout layout;
    layout.left = {{"builtin.pip"}, {"builtin.timer", EarRule::Alerts, ChipStyle::Value}};
    layout.right = {{"a"}, {"b"}, {"c"}, {"d"}, {"e"}};
    return layout;
}

TEST(EditorEarRules, RowGeometry) {
    struct Case {
        double notchHeight;
        double height;
    };
    const Case cases[] = {{0, 32}, {24, 32}, {32, 32}, {37, 37}};
    for (const Case& c : cases) EXPECT_EQ(editorEarRowHeight(c.notchHeight), c.height) << c.notchHeight;
    EXPECT_EQ(editorEarGap(0), 6) << "a screen without a notch still parts the ears";
    EXPECT_EQ(editorEarGap(180), 186);
}

TEST(EditorEarRules, TargetAndAvailability) {
    struct Case {
        const char* name;
        std::optional<LayoutEditor::DragState> drag;
        bool leftTarget, leftAvailable, rightTarget, rightAvailable;
    };
    const Case cases[] = {
        {"no drag", std::nullopt, false, false, false, false},
        {"a card aimed at the left ear",
         LayoutEditor::DragState{EditItem::vesk("x", EditZone::dock()), DropTarget{kLeft, 0}}, true, true, false,
         false},
        {"a card of the full right ear aimed at it",
         LayoutEditor::DragState{EditItem::vesk("c", kRight), DropTarget{kRight, 1}}, false, true, true, true},
        {"a tool over nothing", LayoutEditor::DragState{EditItem::tool("tool.qr", EditZone::tray()), std::nullopt},
         false, false, false, false},
        {"a card over nothing", LayoutEditor::DragState{EditItem::vesk("x", EditZone::panel()), std::nullopt}, false,
         true, false, false},
    };
    for (const Case& c : cases) {
        LayoutEditor editor(fullRight());
        editor.drag = c.drag;
        EXPECT_EQ(earIsTarget(editor, LayoutSide::Left), c.leftTarget) << c.name;
        EXPECT_EQ(earIsAvailable(editor, LayoutSide::Left), c.leftAvailable) << c.name;
        EXPECT_EQ(earIsTarget(editor, LayoutSide::Right), c.rightTarget) << c.name;
        EXPECT_EQ(earIsAvailable(editor, LayoutSide::Right), c.rightAvailable) << c.name;
    }
}

TEST(EditorEarRules, TheFirstRenderingThatFits) {
    struct Case {
        const char* name;
        std::array<double, 3> widths;
        double offered;
        EarRendering rendering;
    };
    const Case cases[] = {
        {"full chips fit", {120, 80, 60}, 150, EarRendering::full},
        {"exactly fitting counts", {120, 80, 60}, 120, EarRendering::full},
        {"icons only fit", {120, 80, 60}, 100, EarRendering::compact},
        {"only the tight row", {120, 80, 60}, 70, EarRendering::tight},
        {"nothing fits: the tight row, clipped", {120, 80, 60}, 20, EarRendering::tight},
    };
    for (const Case& c : cases) EXPECT_EQ(earRendering(c.widths, c.offered), c.rendering) << c.name;
}

TEST(EditorEarRules, Placeholder) {
    struct Case {
        LayoutSide side;
        std::size_t count;
        bool target;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {LayoutSide::Left, 0, false, "Left ear"},
        {LayoutSide::Right, 0, false, "Right ear"},
        {LayoutSide::Right, 0, true, std::nullopt},
        {LayoutSide::Left, 2, false, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(earPlaceholder(c.side, c.count, c.target), c.text);
}

TEST(EditorEarRules, CaretPosition) {
    struct Case {
        const char* name;
        std::optional<DropTarget> target;
        std::optional<std::size_t> position;
    };
    const Case cases[] = {
        {"aimed at index 0", DropTarget{kLeft, 0}, 0},
        {"aimed at the end", DropTarget{kLeft, 2}, 2},
        {"aimed past the end", DropTarget{kLeft, 7}, 2},
        {"aimed at the other ear", DropTarget{kRight, 0}, std::nullopt},
        {"aimed nowhere", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        LayoutEditor editor(fullRight());
        editor.drag = LayoutEditor::DragState{EditItem::vesk("x", EditZone::dock()), c.target};
        EXPECT_EQ(earCaretPosition(editor, LayoutSide::Left, 2), c.position) << c.name;
    }
}

TEST(EditorEarRules, Chips) {
    const NotchLayout layout = fullRight();
    EXPECT_EQ(editorChipItem(layout, "builtin.timer"), (EarItem{"builtin.timer", EarRule::Alerts, ChipStyle::Value}));
    EXPECT_EQ(editorChipItem(layout, "builtin.weather"), (EarItem{"builtin.weather"}));
    EXPECT_EQ(editorChipStyle(EarItem{"k", EarRule::Always, ChipStyle::Value}, false), ChipStyle::Value);
    EXPECT_EQ(editorChipStyle(EarItem{"k", EarRule::Always, ChipStyle::Value}, true), ChipStyle::Icon);

    struct Case {
        bool live, entry;
        EditorChipContent content;
    };
    const Case cases[] = {
        {true, true, EditorChipContent::liveCard},
        {true, false, EditorChipContent::liveCard},
        {false, true, EditorChipContent::catalogSymbol},
        {false, false, EditorChipContent::nothing},
    };
    for (const Case& c : cases) EXPECT_EQ(editorChipContent(c.live, c.entry), c.content) << c.live << c.entry;
}

TEST(EditorEarRules, RuleBadges) {
    struct Case {
        EarRule rule;
        std::optional<RuleBadge> badge;
    };
    const Case cases[] = {
        {EarRule::Always, std::nullopt},
        {EarRule::WhenActive, RuleBadge{"bolt.fill", "When active", "In the notch while something’s happening."}},
        {EarRule::Alerts, RuleBadge{"bell.fill", "Only alerts", "In the notch only when it needs you."}},
    };
    for (const Case& c : cases) EXPECT_EQ(ruleBadge(c.rule), c.badge) << static_cast<int>(c.rule);
}

TEST(EditorEarRules, FitWidthKeepsTheChipsNextToTheNotch) {
    struct Case {
        const char* name;
        std::optional<double> proposed;
        double natural;
        double width;
    };
    const Case cases[] = {
        {"narrower than offered", 100, 60, 60},
        {"wider than offered", 100, 140, 100},
        {"nothing proposed", std::nullopt, 140, 140},
    };
    for (const Case& c : cases) EXPECT_EQ(fitWidth(c.proposed, c.natural), c.width) << c.name;
    // A 140-wide row in a 100-wide left ear starting at 20 sticks out on the left, away from the notch.
    EXPECT_EQ(fitWidthLeadingX(20, 120, 140, true), -20);
    EXPECT_EQ(fitWidthLeadingX(20, 120, 140, false), 20);
}

}  // namespace editor_ear_rules_test
}  // namespace nimbril
