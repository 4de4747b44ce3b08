#include "app/notch/edit/layout_editor.h"

#include "app/notch/edit/layout_drop.h"

#include <algorithm>
#include <array>

namespace nimbril {
namespace {

// The order places are tried under the pointer; the first one it is over is the only one judged.
constexpr std::array kPlaceOrder{EditZone::ear(LayoutSide::Left), EditZone::ear(LayoutSide::Right), EditZone::panel(),
                                 EditZone::tray(), EditZone::dock()};

}  // namespace

void LayoutEditor::select(std::optional<EditItem> item) {
    if (item && item != m_selection) ++m_reveals;
    m_selection = std::move(item);
}

std::vector<EditItem> LayoutEditor::items(EditZone zone) const {
    std::vector<EditItem> result;
    switch (zone.kind) {
        case EditZone::Kind::ear:
            for (const EarItem& item : draft.ear(zone.side)) result.push_back(EditItem::vesk(item.key, zone));
            break;
        case EditZone::Kind::panel:
            for (const PanelItem& item : draft.panel) result.push_back(EditItem::vesk(item.key, zone));
            break;
        case EditZone::Kind::tray:
            for (const std::string& id : draft.tools) result.push_back(EditItem::tool(id, zone));
            break;
        case EditZone::Kind::dock:
            break;  // the dock lists the catalog itself
    }
    return result;
}

void LayoutEditor::add(const EditItem& item, const std::optional<DefaultPlacement>& placement) {
    if (item.isTool()) {
        std::erase(draft.tools, item.key);
        draft.tools.push_back(item.key);
    } else {
        draft.addToPanel(item.key, std::nullopt, placement ? std::optional<PanelSize>(placement->size) : std::nullopt);
        for (PanelItem& entry : draft.panel) {
            if (entry.key == item.key) entry.hiding.clear();
        }
        if (placement && placement->ear && draft.hasRoom(item.key, *placement->ear)) {
            std::optional<NotchLayout::EarLocation> previous = draft.earItem(item.key);
            draft.unpin(item.key);
            draft.ear(*placement->ear)
                .push_back(
                    EarItem{item.key, placement->rule, previous ? previous->item.style : ChipStyle::IconAndValue});
        }
    }
    ++m_reveals;
}

void LayoutEditor::remove(const EditItem& item) {
    draft = applying(draft, Drop{item, DropTarget{EditZone::dock(), 0}});
    if (m_selection == item) m_selection.reset();
}

void LayoutEditor::apply(StarterSetup setup, const std::set<std::string>& leavingOut) {
    NotchLayout layout = starterLayout(setup);
    for (const std::string& key : leavingOut) {
        layout.unpin(key);
        layout.removeFromPanel(key);
        layout.appearance.erase(key);
    }
    draft = std::move(layout);
    m_selection.reset();
}

void LayoutEditor::revert() {
    draft = original;
    m_selection.reset();
}

void LayoutEditor::dragChanged(const EditItem& item, Point location) {
    if (!drag) m_selection.reset();  // starting a drag closes the inspector
    dragLocation = location;
    drag = DragState{item, dropTarget(item, location)};
    fullEarUnderDrag = fullEar(location, item);
}

void LayoutEditor::dragEnded() {
    if (drag && drag->target) draft = applying(draft, Drop{drag->item, *drag->target});
    drag.reset();
    fullEarUnderDrag.reset();
}

std::optional<DropTarget> LayoutEditor::dropTarget(const EditItem& item, Point point) const {
    for (EditZone place : kPlaceOrder) {
        auto frame = zoneFrames.find(place);
        if (frame == zoneFrames.end() || !frame->second.grown(kPlaceSlack).contains(point)) continue;
        bool accepts = false;
        switch (place.kind) {
            case EditZone::Kind::tray:
                accepts = item.isTool();
                break;
            case EditZone::Kind::dock:
                accepts = item.from.kind != EditZone::Kind::dock;
                break;
            case EditZone::Kind::panel:
                accepts = item.isVesk();
                break;
            case EditZone::Kind::ear:
                accepts = item.isVesk() && draft.hasRoom(item.key, place.side);
                break;
        }
        if (!accepts) return std::nullopt;
        return DropTarget{place, insertionIndex(place, point, item)};
    }
    return std::nullopt;
}

std::optional<LayoutSide> LayoutEditor::fullEar(Point point, const EditItem& item) const {
    if (!item.isVesk()) return std::nullopt;
    for (LayoutSide side : allLayoutSides) {
        auto frame = zoneFrames.find(EditZone::ear(side));
        if (frame == zoneFrames.end() || !frame->second.grown(kPlaceSlack).contains(point)) continue;
        if (!draft.hasRoom(item.key, side)) return side;
    }
    return std::nullopt;
}

std::ptrdiff_t LayoutEditor::insertionIndex(EditZone zone, Point point, const EditItem& dragged) const {
    const std::vector<EditItem> shown = items(zone);
    for (std::size_t n = 0; n < shown.size(); ++n) {
        if (shown[n] == dragged) continue;
        auto frame = itemFrames.find(shown[n]);
        if (frame == itemFrames.end()) continue;
        const Rect& r = frame->second;
        const bool before = zone.isEar()
                                ? r.midX() > point.x
                                // Panel and tray wrap into rows: a later row, or this row right of the pointer.
                                : r.top() > point.y || (r.bottom() >= point.y && r.midX() > point.x);
        if (before) return static_cast<std::ptrdiff_t>(n);
    }
    return static_cast<std::ptrdiff_t>(shown.size());
}

}  // namespace nimbril
