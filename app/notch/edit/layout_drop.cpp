#include "app/notch/edit/layout_drop.h"

#include <algorithm>

namespace nimbril {
namespace {

// The drop index is counted with the dragged item still in its list: when the key stands before
// the index, taking it out first shifts every later slot down by one.
template <typename Keys>
std::ptrdiff_t adjusted(std::ptrdiff_t index, const Keys& keys, const std::string& key) {
    auto found = std::find(keys.begin(), keys.end(), key);
    if (found != keys.end() && found - keys.begin() < index) return index - 1;
    return index;
}

std::vector<std::string> earKeys(const NotchLayout& layout, LayoutSide side) {
    std::vector<std::string> keys;
    for (const EarItem& item : layout.ear(side)) keys.push_back(item.key);
    return keys;
}

std::vector<std::string> panelKeys(const NotchLayout& layout) {
    std::vector<std::string> keys;
    for (const PanelItem& item : layout.panel) keys.push_back(item.key);
    return keys;
}

std::ptrdiff_t clamped(std::ptrdiff_t index, std::size_t count) {
    return std::clamp<std::ptrdiff_t>(index, 0, static_cast<std::ptrdiff_t>(count));
}

bool hasPanelEntry(const NotchLayout& layout, const std::string& key) {
    return std::any_of(layout.panel.begin(), layout.panel.end(),
                       [&](const PanelItem& item) { return item.key == key; });
}

void dropOnEar(NotchLayout& layout, const std::string& key, EditZone from, LayoutSide side, std::ptrdiff_t index) {
    index = adjusted(index, earKeys(layout, side), key);
    std::optional<NotchLayout::EarLocation> previous = layout.earItem(key);
    layout.unpin(key);
    EarItem item = previous ? previous->item : EarItem{key, EarRule::Always, ChipStyle::IconAndValue};
    // Something new from the dock shows at all times until the person picks a rule.
    if (from.kind == EditZone::Kind::dock) item.rule = EarRule::Always;
    std::vector<EarItem>& items = layout.ear(side);
    items.insert(items.begin() + clamped(index, items.size()), std::move(item));
    if (from.kind == EditZone::Kind::dock && !hasPanelEntry(layout, key)) layout.addToPanel(key);
}

void dropOnPanel(NotchLayout& layout, const std::string& key, EditZone from, std::ptrdiff_t index) {
    switch (from.kind) {
        case EditZone::Kind::panel:
            if (hasPanelEntry(layout, key)) {
                layout.addToPanel(key, adjusted(index, panelKeys(layout), key));
            } else if (std::optional<std::size_t> covering = layout.panelIndex(key)) {
                // A card shown inside its source's entry gets an entry of its own, as large.
                layout.addToPanel(key, index, layout.panel[*covering].size);
            } else {
                layout.addToPanel(key, index);
            }
            return;
        case EditZone::Kind::dock:
            layout.addToPanel(key, adjusted(index, panelKeys(layout), key));
            for (PanelItem& item : layout.panel) {
                if (item.key == key) item.hiding.clear();
            }
            return;
        case EditZone::Kind::ear:
            layout.unpin(key);
            if (!hasPanelEntry(layout, key)) layout.addToPanel(key, index);
            return;
        case EditZone::Kind::tray:
            return;
    }
}

void dropOnDock(NotchLayout& layout, const std::string& key, EditZone from) {
    switch (from.kind) {
        case EditZone::Kind::ear:
            layout.unpin(key);
            return;
        case EditZone::Kind::panel:
            layout.unpin(key);
            layout.removeFromPanel(key);
            layout.appearance.erase(key);
            layout.hideInPanel(key);
            return;
        case EditZone::Kind::tray:
        case EditZone::Kind::dock:
            return;
    }
}

void dropVesk(NotchLayout& layout, const EditItem& item, const DropTarget& target) {
    switch (target.zone.kind) {
        case EditZone::Kind::ear:
            dropOnEar(layout, item.key, item.from, target.zone.side, target.index);
            return;
        case EditZone::Kind::panel:
            dropOnPanel(layout, item.key, item.from, target.index);
            return;
        case EditZone::Kind::dock:
            dropOnDock(layout, item.key, item.from);
            return;
        case EditZone::Kind::tray:
            return;  // the tray holds tools only
    }
}

void dropTool(NotchLayout& layout, const EditItem& item, const DropTarget& target) {
    if (target.zone.kind == EditZone::Kind::tray) {
        const std::ptrdiff_t index = adjusted(target.index, layout.tools, item.key);
        std::erase(layout.tools, item.key);
        layout.tools.insert(layout.tools.begin() + clamped(index, layout.tools.size()), item.key);
    } else if (target.zone.kind == EditZone::Kind::dock && item.from.kind == EditZone::Kind::tray) {
        std::erase(layout.tools, item.key);
    }
}

}  // namespace

NotchLayout applying(const NotchLayout& layout, const Drop& drop) {
    NotchLayout result = layout;
    if (drop.item.isTool()) {
        dropTool(result, drop.item, drop.target);
    } else {
        dropVesk(result, drop.item, drop.target);
    }
    return result;
}

}  // namespace nimbril
