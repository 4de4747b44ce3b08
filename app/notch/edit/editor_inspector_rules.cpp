#include "app/notch/edit/editor_inspector_rules.h"

#include "app/layout/layout_key.h"

#include <algorithm>

namespace nimbril::EditorInspector {

namespace {

bool hasCardForm(Layout layout) {
    switch (layout) {
        case Layout::List:
        case Layout::Checklist:
        case Layout::Note:
        case Layout::Month:
        case Layout::Files:
        case Layout::Clips:
            return true;
        default:
            return false;
    }
}

template <typename Change>
void changeFirstInEachEar(NotchLayout& draft, const std::string& key, Change change) {
    for (std::vector<EarItem>* ear : {&draft.left, &draft.right}) {
        const auto found = std::find_if(ear->begin(), ear->end(), [&](const EarItem& item) { return item.key == key; });
        if (found != ear->end()) change(*found);
    }
}

void store(NotchLayout& draft, const std::string& key, const VeskAppearance& look) {
    if (look == VeskAppearance{})
        draft.appearance.erase(key);
    else
        draft.appearance[key] = look;
}

}  // namespace

std::optional<PanelEntry> panelEntry(const NotchLayout& draft, const std::string& key) {
    for (std::size_t index = 0; index < draft.panel.size(); ++index)
        if (draft.panel[index].key == key) return PanelEntry{draft.panel[index], index, true};
    if (const auto covering = draft.panelIndex(key)) return PanelEntry{draft.panel[*covering], *covering, false};
    return std::nullopt;
}

VeskAppearance appearance(const NotchLayout& draft, const std::string& key) {
    const auto found = draft.appearance.find(key);
    return found == draft.appearance.end() ? VeskAppearance{} : found->second;
}

Rows rows(const NotchLayout& draft, const EditItem& item) {
    if (item.isTool()) return {};
    const bool inEar = draft.earItem(item.key).has_value();
    return {inEar, inEar, !inEar, panelEntry(draft, item.key).has_value(), true, true, true};
}

Header header(const std::optional<CatalogEntry>& entry, const VeskPtr& live, const VeskAppearance& look,
              const std::string& key) {
    Header result{entry ? entry->icon : "circle", look.tint, key, {}};
    if (entry) {
        result.title = entry->title;
        result.subtitle = live ? entry->title : entry->summary;
    }
    if (live) result.title = live->payload.title;
    return result;
}

std::vector<PanelSize> offeredSizes(const std::vector<VeskPtr>& vesks, const std::string& key) {
    const auto found = std::find_if(vesks.begin(), vesks.end(), [&](const VeskPtr& vesk) {
        return vesk && (vesk->id() == key || vesk->source.id == key);
    });
    if (found == vesks.end() || hasCardForm((*found)->payload.layout()))
        return {PanelSize::Row, PanelSize::Tile, PanelSize::Card};
    return {PanelSize::Row, PanelSize::Tile};
}

std::string settingsSource(const std::string& key) { return std::string(sourcePart(key)); }

void setRule(NotchLayout& draft, const std::string& key, EarRule rule) {
    changeFirstInEachEar(draft, key, [rule](EarItem& item) { item.rule = rule; });
}

void setStyle(NotchLayout& draft, const std::string& key, ChipStyle style) {
    changeFirstInEachEar(draft, key, [style](EarItem& item) { item.style = style; });
}

void pin(NotchLayout& draft, const std::string& key, LayoutSide side) {
    // The layout's own pin keeps the style of an item it moves and never tests the ear's room.
    draft.pin(key, side, std::nullopt, EarRule::WhenActive);
}

void setSize(NotchLayout& draft, const std::string& key, PanelSize size) {
    const auto entry = panelEntry(draft, key);
    if (!entry) return;
    if (entry->own) {
        draft.panel[entry->index].size = size;
        return;
    }
    draft.addToPanel(key, static_cast<std::ptrdiff_t>(entry->index) + 1, size);
}

void setTint(NotchLayout& draft, const std::string& key, std::optional<IconTint> tint) {
    VeskAppearance look = appearance(draft, key);
    look.tint = tint;
    store(draft, key, look);
}

void flipPeeks(NotchLayout& draft, const std::string& key) {
    VeskAppearance look = appearance(draft, key);
    look.peeks = !look.peeks;
    store(draft, key, look);
}

}  // namespace nimbril::EditorInspector
