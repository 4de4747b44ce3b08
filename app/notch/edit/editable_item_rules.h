#pragma once

#include "app/design/rgba.h"
#include "app/notch/edit/edit_values.h"
#include "app/platform/screens/screen_rect.h"

#include <optional>

namespace nimbril {

class LayoutEditor;

// How one editable item of the editor looks, given what the pointer and the editor say about it.
struct EditableItemState {
    bool removable = false;
    bool hovered = false;
    bool onBadge = false;  // the pointer is on the remove badge, which sticks out of the item
    bool dragged = false;
    bool selected = false;
};

struct EditableItemLook {
    bool hoverFill = false;
    double selectionStrokeOpacity = 0;
    double opacity = 1;
    bool removeBadge = false;

    friend bool operator==(const EditableItemLook&, const EditableItemLook&) = default;
};

EditableItemLook editableItemLook(const EditableItemState& state);
// The state the editor gives an item: dragged while the drag holds it, selected while chosen.
EditableItemState editableItemState(const LayoutEditor& editor, const EditItem& item, bool removable, bool hovered,
                                    bool onBadge);

// The remove badge: 20 × 20 at the item's top-leading corner, moved 8.5 pt left and up.
inline constexpr double kRemoveBadgeSize = 20;
inline constexpr double kRemoveBadgeOffset = 8.5;
Rect removeBadgeFrame(const Rect& item);

// A press becomes a drag once the pointer has moved this far from where it went down.
inline constexpr double kDragThreshold = 4;
bool startsDrag(Point pressed, Point now);

// A click without an action of its own toggles the editor's selection of the item.
void toggleSelection(LayoutEditor& editor, const EditItem& item);

// Stores where an item is drawn, also under the item it stands for when there is one.
void recordItemFrame(LayoutEditor& editor, const EditItem& item, const std::optional<EditItem>& standsFor,
                     const Rect& frame);

// The copy that follows the pointer: shown only for a drag whose item the catalog knows, fully
// opaque while it would land somewhere, dimmed while it would not.
bool dragPreviewShown(const LayoutEditor& editor, bool hasCatalogEntry);
double dragPreviewOpacity(const LayoutEditor& editor);

// The outline of a place that can take a drop.
struct OutlineLook {
    bool fill = false;
    bool dashed = true;          // 4 on, 3 off; solid only for the target
    std::optional<Rgba> stroke;  // none draws no border

    friend bool operator==(const OutlineLook&, const OutlineLook&) = default;
};
OutlineLook dropZoneOutline(bool isTarget, bool isAvailable, bool showsAtRest);

}  // namespace nimbril
