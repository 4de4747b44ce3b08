#pragma once

#include "app/layout/default_placement.h"
#include "app/layout/notch_layout.h"
#include "app/layout/starter_setup.h"
#include "app/notch/edit/edit_values.h"
#include "app/platform/screens/screen_rect.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace nimbril {

// The layout editor's state while it runs in the notch: the layout being edited beside the one it
// was opened with, what is selected, the drag in progress and where it would land, the frames of
// the places and items (all in the editor's one coordinate space), and the characters typed for
// the dock's search before that field has opened. Nothing is saved until Done hands `draft` on.
class LayoutEditor {
public:
    struct DragState {
        EditItem item;
        std::optional<DropTarget> target;  // none while over no place that takes the item

        friend bool operator==(const DragState&, const DragState&) = default;
    };

    // A place's frame is grown by this much on every side when the pointer is matched against it,
    // so a drop just beside a place still lands in it.
    static constexpr double kPlaceSlack = 6;

    explicit LayoutEditor(NotchLayout layout) : draft(layout), original(std::move(layout)) {}

    NotchLayout draft;
    NotchLayout original;
    // The drag in progress, the pointer during it, and the ear under it that cannot take the item.
    std::optional<DragState> drag;
    Point dragLocation;
    std::optional<LayoutSide> fullEarUnderDrag;
    // The dock's search text.
    std::string addQuery;
    // Raised each time the dock is asked to open its search field.
    int searchRequests = 0;
    // Written by the views; read only by the drop logic, never cleared.
    std::map<EditZone, Rect> zoneFrames;
    std::map<EditItem, Rect> itemFrames;
    // Typed but not yet taken by the dock's search field; not empty while that field opens.
    std::string pendingSearch;

    // The item shown in the inspector. Choosing a new one raises reveals().
    const std::optional<EditItem>& selection() const { return m_selection; }
    void select(std::optional<EditItem> item);
    // Raised after every add and every newly chosen selection: the list scrolls to its end.
    int reveals() const { return m_reveals; }

    // The items shown in one place, in the draft's order, duplicates kept; the dock lists none.
    std::vector<EditItem> items(EditZone zone) const;
    // Adds from the dock: a tool to the tray's end; a card or source to the panel's end, and to
    // the ear its placement names while that ear has room.
    void add(const EditItem& item, const std::optional<DefaultPlacement>& placement);
    void remove(const EditItem& item);
    // Starts the draft over from a starter, without the given keys (sources not available here).
    void apply(StarterSetup setup, const std::set<std::string>& leavingOut);
    // The draft back to the layout the editor was opened with.
    void revert();
    bool hasChanges() const { return draft != original; }

    void dragChanged(const EditItem& item, Point location);
    void dragEnded();
    std::optional<DropTarget> dropTarget(const EditItem& item, Point point) const;

    // The first character asks the dock to open its search; every character waits here until
    // the field takes it.
    void typeIntoSearch(const std::string& text) {
        if (pendingSearch.empty()) ++searchRequests;
        pendingSearch += text;
    }

private:
    std::optional<LayoutSide> fullEar(Point point, const EditItem& item) const;
    std::ptrdiff_t insertionIndex(EditZone zone, Point point, const EditItem& dragged) const;

    std::optional<EditItem> m_selection;
    int m_reveals = 0;
};

}  // namespace nimbril
