#include "app/settings/support/placement_section.h"

#include <algorithm>

namespace nimbril::PlacementSection {
namespace {

EarItem* firstItem(std::vector<EarItem>& ear, const std::string& id) {
    auto found = std::find_if(ear.begin(), ear.end(), [&](const EarItem& item) { return item.key == id; });
    return found == ear.end() ? nullptr : &*found;
}

}  // namespace

State read(const NotchLayout& layout, const std::string& id) {
    State state;
    auto panel =
        std::find_if(layout.panel.begin(), layout.panel.end(), [&](const PanelItem& item) { return item.key == id; });
    if (panel != layout.panel.end()) {
        state.inPanel = true;
        state.panelSize = panel->size;
    }
    if (const auto location = layout.earItem(id)) {
        state.ear = location->side;
        state.rule = location->item.rule;
        state.style = location->item.style;
    }
    if (const auto appearance = layout.appearance.find(id); appearance != layout.appearance.end())
        state.peeks = appearance->second.peeks;
    state.separateItems = layout.itemKeys(id).size();
    return state;
}

NotchLayout withPanel(NotchLayout layout, const std::string& id, bool on,
                      const std::optional<DefaultPlacement>& defaultPlacement) {
    if (on)
        layout.addToPanel(id, std::nullopt, defaultPlacement ? defaultPlacement->size : PanelSize::Row);
    else
        layout.removeFromPanel(id);
    return layout;
}

NotchLayout withPanelSize(NotchLayout layout, const std::string& id, PanelSize size) {
    auto panel =
        std::find_if(layout.panel.begin(), layout.panel.end(), [&](const PanelItem& item) { return item.key == id; });
    if (panel != layout.panel.end()) panel->size = size;
    return layout;
}

NotchLayout withEar(NotchLayout layout, const std::string& id, std::optional<LayoutSide> side,
                    const std::optional<DefaultPlacement>& defaultPlacement) {
    if (!side) {
        layout.unpin(id);
        return layout;
    }
    // The layout's own pin keeps only the style of an item it moves; the rule is handed back.
    const auto previous = layout.earItem(id);
    const EarRule rule = previous           ? previous->item.rule
                         : defaultPlacement ? defaultPlacement->rule
                                            : EarRule::WhenActive;
    layout.pin(id, *side, std::nullopt, rule);
    return layout;
}

NotchLayout withRule(NotchLayout layout, const std::string& id, EarRule rule) {
    for (const LayoutSide side : allLayoutSides)
        if (EarItem* item = firstItem(layout.ear(side), id)) item->rule = rule;
    return layout;
}

NotchLayout withStyle(NotchLayout layout, const std::string& id, ChipStyle style) {
    for (const LayoutSide side : allLayoutSides)
        if (EarItem* item = firstItem(layout.ear(side), id)) item->style = style;
    return layout;
}

NotchLayout withPeeks(NotchLayout layout, const std::string& id, bool peeks) {
    const auto found = layout.appearance.find(id);
    const VeskAppearance old = found == layout.appearance.end() ? VeskAppearance{} : found->second;
    if (peeks && !old.tint && !old.label) {
        layout.appearance.erase(id);
        return layout;
    }
    layout.appearance[id] = VeskAppearance{old.tint, old.label, peeks};
    return layout;
}

std::string ruleMeaning(EarRule rule) {
    switch (rule) {
        case EarRule::Always:
            return "Always in the notch.";
        case EarRule::WhenActive:
            return "In the notch while something\u2019s happening.";
        case EarRule::Alerts:
            return "In the notch only when it needs you.";
    }
    return {};
}

std::string separateItemsLine(std::size_t count) {
    if (count == 0) return {};
    if (count == 1) return "One of its items is also placed on its own. Arrange it in the notch.";
    return std::to_string(count) + " of its items are also placed on their own. Arrange them in the notch.";
}

}  // namespace nimbril::PlacementSection
