#include "app/notch/edit/editable_item_rules.h"

#include "app/design/notch_palette.h"
#include "app/notch/edit/layout_editor.h"

#include <cmath>

namespace nimbril {

EditableItemLook editableItemLook(const EditableItemState& state) {
    EditableItemLook look;
    look.hoverFill = state.hovered && !state.dragged;
    look.selectionStrokeOpacity = state.selected ? 0.7 : 0;
    look.opacity = state.dragged ? 0.3 : 1;
    look.removeBadge = state.removable && !state.dragged && (state.selected || state.hovered || state.onBadge);
    return look;
}

EditableItemState editableItemState(const LayoutEditor& editor, const EditItem& item, bool removable, bool hovered,
                                    bool onBadge) {
    return {removable, hovered, onBadge, editor.drag && editor.drag->item == item, editor.selection() == item};
}

Rect removeBadgeFrame(const Rect& item) {
    return {item.x - kRemoveBadgeOffset, item.y - kRemoveBadgeOffset, kRemoveBadgeSize, kRemoveBadgeSize};
}

bool startsDrag(Point pressed, Point now) { return std::hypot(now.x - pressed.x, now.y - pressed.y) >= kDragThreshold; }

void toggleSelection(LayoutEditor& editor, const EditItem& item) {
    editor.select(editor.selection() == item ? std::nullopt : std::optional<EditItem>(item));
}

void recordItemFrame(LayoutEditor& editor, const EditItem& item, const std::optional<EditItem>& standsFor,
                     const Rect& frame) {
    editor.itemFrames[item] = frame;
    if (standsFor) editor.itemFrames[*standsFor] = frame;
}

bool dragPreviewShown(const LayoutEditor& editor, bool hasCatalogEntry) { return editor.drag && hasCatalogEntry; }

double dragPreviewOpacity(const LayoutEditor& editor) { return editor.drag && editor.drag->target ? 1 : 0.6; }

OutlineLook dropZoneOutline(bool isTarget, bool isAvailable, bool showsAtRest) {
    OutlineLook look;
    look.fill = isTarget;
    look.dashed = !isTarget;
    if (isTarget) {
        look.stroke = NotchPalette::secondary;
    } else if (isAvailable) {
        look.stroke = NotchPalette::tertiary;
    } else if (showsAtRest) {
        look.stroke = faded(NotchPalette::hairline, 2);
    }
    return look;
}

}  // namespace nimbril
