#include "app/notch/edit/editable_item_rules.h"

#include "app/design/notch_palette.h"
#include "app/notch/edit/layout_editor.h"
#include "layout_printing.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace editable_item_rules_test {

const EditZone kLeft = EditZone::ear(LayoutSide::Left);

TEST(EditableItemRules, Look) {
    struct Case {
        const char* name;
        EditableItemState state;
        EditableItemLook look;
    };
    // removable, hovered, onBadge, dragged, selected → hover fill, stroke, opacity, badge
    const Case cases[] = {
        {"at rest", {true, false, false, false, false}, {false, 0, 1, false}},
        {"hovered", {true, true, false, false, false}, {true, 0, 1, true}},
        {"hovered but not removable", {false, true, false, false, false}, {true, 0, 1, false}},
        {"selected without the pointer", {true, false, false, false, true}, {false, 0.7, 1, true}},
        {"the pointer on the badge only", {true, false, true, false, false}, {false, 0, 1, true}},
        {"dragged while hovered and selected", {true, true, true, true, true}, {false, 0.7, 0.3, false}},
        {"not removable and selected", {false, false, false, false, true}, {false, 0.7, 1, false}},
    };
    for (const Case& c : cases) EXPECT_EQ(editableItemLook(c.state), c.look) << c.name;
}

TEST(EditableItemRules, StateFromTheEditor) {
    LayoutEditor editor(NotchLayout{});
    const EditItem pip = EditItem::vesk("builtin.pip", kLeft);
    const EditItem pipInPanel = EditItem::vesk("builtin.pip", EditZone::panel());
    editor.select(pip);
    EditableItemState state = editableItemState(editor, pip, true, false, false);
    EXPECT_TRUE(state.selected);
    EXPECT_FALSE(state.dragged);
    EXPECT_FALSE(editableItemState(editor, pipInPanel, true, false, false).selected) << "another place, another item";
    editor.dragChanged(pip, {1, 1});
    state = editableItemState(editor, pip, true, false, false);
    EXPECT_TRUE(state.dragged);
    EXPECT_FALSE(state.selected) << "a drag closes the inspector";
    EXPECT_FALSE(editableItemState(editor, pipInPanel, true, false, false).dragged);
}

TEST(EditableItemRules, RemoveBadgeSticksOutOfTheCorner) {
    EXPECT_EQ(removeBadgeFrame(Rect{100, 50, 60, 24}), (Rect{91.5, 41.5, 20, 20}));
}

TEST(EditableItemRules, UnderFourPointsIsAClick) {
    struct Case {
        Point now;
        bool drag;
    };
    const Case cases[] = {{{10, 10}, false}, {{13, 10}, false}, {{12.8, 12.8}, false},
                          {{14, 10}, true},  {{10, 6}, true},   {{13, 13}, true}};
    for (const Case& c : cases) EXPECT_EQ(startsDrag({10, 10}, c.now), c.drag) << c.now.x << "," << c.now.y;
}

TEST(EditableItemRules, AClickTogglesTheSelection) {
    LayoutEditor editor(NotchLayout{});
    const EditItem pip = EditItem::vesk("builtin.pip", kLeft);
    toggleSelection(editor, pip);
    EXPECT_EQ(editor.selection(), pip);
    toggleSelection(editor, EditItem::vesk("builtin.timer", kLeft));
    EXPECT_EQ(editor.selection(), EditItem::vesk("builtin.timer", kLeft));
    toggleSelection(editor, EditItem::vesk("builtin.timer", kLeft));
    EXPECT_FALSE(editor.selection());
    EXPECT_EQ(editor.reveals(), 2);
}

TEST(EditableItemRules, StandsForRecordsTheFrameTwice) {
    LayoutEditor editor(NotchLayout{});
    const EditItem card = EditItem::vesk("builtin.notes/a", EditZone::panel());
    const EditItem source = EditItem::vesk("builtin.notes", EditZone::panel());
    recordItemFrame(editor, card, source, Rect{1, 2, 3, 4});
    recordItemFrame(editor, EditItem::vesk("x", kLeft), std::nullopt, Rect{5, 6, 7, 8});
    const std::map<EditItem, Rect> expected{
        {card, {1, 2, 3, 4}}, {source, {1, 2, 3, 4}}, {EditItem::vesk("x", kLeft), {5, 6, 7, 8}}};
    EXPECT_EQ(editor.itemFrames, expected);
}

TEST(EditableItemRules, DragPreview) {
    LayoutEditor editor(NotchLayout{});
    editor.zoneFrames[kLeft] = Rect{0, 0, 100, 30};
    EXPECT_FALSE(dragPreviewShown(editor, true)) << "no drag";
    editor.dragChanged(EditItem::vesk("builtin.pip", EditZone::dock()), {50, 15});
    EXPECT_TRUE(dragPreviewShown(editor, true));
    EXPECT_FALSE(dragPreviewShown(editor, false)) << "nothing in the catalog";
    EXPECT_EQ(dragPreviewOpacity(editor), 1);
    editor.dragChanged(EditItem::vesk("builtin.pip", EditZone::dock()), {50, 200});
    EXPECT_EQ(dragPreviewOpacity(editor), 0.6);
}

TEST(EditableItemRules, Outline) {
    struct Case {
        const char* name;
        bool target, available, atRest;
        OutlineLook look;
    };
    const Case cases[] = {
        {"target", true, false, false, {true, false, NotchPalette::secondary}},
        {"target and available", true, true, true, {true, false, NotchPalette::secondary}},
        {"available", false, true, true, {false, true, NotchPalette::tertiary}},
        {"at rest", false, false, true, {false, true, white(0.18)}},
        {"none", false, false, false, {false, true, std::nullopt}},
    };
    for (const Case& c : cases) {
        const OutlineLook look = dropZoneOutline(c.target, c.available, c.atRest);
        EXPECT_EQ(look.fill, c.look.fill) << c.name;
        EXPECT_EQ(look.dashed, c.look.dashed) << c.name;
        ASSERT_EQ(look.stroke.has_value(), c.look.stroke.has_value()) << c.name;
        if (look.stroke) {
            EXPECT_DOUBLE_EQ(look.stroke->opacity, c.look.stroke->opacity) << c.name;
            EXPECT_EQ(look.stroke->red, c.look.stroke->red) << c.name;
        }
    }
}

}  // namespace editable_item_rules_test
}  // namespace nimbril
