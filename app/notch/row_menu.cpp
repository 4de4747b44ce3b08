#include "app/notch/row_menu.h"

namespace nimbril {
namespace {

std::string sizeTitle(PanelSize size) {
    switch (size) {
        case PanelSize::Row:
            return "Row";
        case PanelSize::Tile:
            return "Tile";
        case PanelSize::Card:
            return "Card";
    }
    return {};
}

MenuItem separator() { return {}; }

void appendArrangeItems(std::vector<MenuItem>& items, const Vesk& vesk, const VeskInteractions& interactions) {
    const VeskPlacement placement = interactions.placement(vesk);
    auto arrange = [&interactions, vesk](ArrangeAction action) {
        return [&interactions, vesk, action] { interactions.arrange(vesk, action); };
    };
    items.push_back(separator());
    if (placement.ear) {
        items.push_back({"Remove from the Notch", arrange(ArrangeAction::unpin()), {}});
    } else {
        items.push_back({"Keep in the Notch",
                         {},
                         {{"Left Ear", arrange(ArrangeAction::pin(LayoutSide::Left)), {}},
                          {"Right Ear", arrange(ArrangeAction::pin(LayoutSide::Right)), {}}}});
    }
    if (placement.size) {
        for (PanelSize size : offeredPanelSizes(vesk.payload.layout())) {
            if (name(size) == name(*placement.size)) continue;
            items.push_back({"Show as " + sizeTitle(size), arrange(ArrangeAction::size(size)), {}});
        }
        items.push_back({"Remove from the Panel", arrange(ArrangeAction::removeFromPanel()), {}});
    }
    items.push_back({"Edit Layout\u2026", [&interactions] { interactions.editLayout(); }, {}});
}

}  // namespace

namespace {

// "Ctrl+Alt+Shift+B" as the menu shows it: the last part is the key, the others its modifiers.
std::optional<MenuShortcut> menuShortcut(const std::string& sequence) {
    MenuShortcut shortcut;
    std::size_t start = 0;
    while (true) {
        const std::size_t plus = sequence.find('+', start);
        // A "+" at the very end is the key itself ("Ctrl++").
        if (plus == std::string::npos || plus + 1 == sequence.size()) {
            shortcut.key = sequence.substr(start);
            break;
        }
        const std::string part = sequence.substr(start, plus - start);
        if (part == "Ctrl")
            shortcut.modifiers |= MenuShortcut::Ctrl;
        else if (part == "Alt")
            shortcut.modifiers |= MenuShortcut::Alt;
        else if (part == "Shift")
            shortcut.modifiers |= MenuShortcut::Shift;
        else if (part == "Meta" || part == "Super")
            shortcut.modifiers |= MenuShortcut::Super;
        else
            return std::nullopt;
        start = plus + 1;
    }
    if (shortcut.key.empty()) return std::nullopt;
    return shortcut;
}

}  // namespace

std::vector<PopUpMenuItem> popUpItems(const std::vector<MenuItem>& items) {
    std::vector<PopUpMenuItem> shown;
    shown.reserve(items.size());
    for (const MenuItem& item : items) {
        PopUpMenuItem entry;
        entry.title = item.title;
        if (item.shortcut) entry.shortcut = menuShortcut(*item.shortcut);
        entry.submenu = popUpItems(item.submenu);
        shown.push_back(std::move(entry));
    }
    return shown;
}

void showRowMenu(const Vesk& vesk, const VeskInteractions& interactions, PopUpMenu& menu,
                 std::weak_ptr<const void> alive) {
    showMenu(rowMenu(vesk, interactions), menu, std::move(alive));
}

const MenuItem* chosenMenuItem(const std::vector<MenuItem>& items, const MenuChoice& choice) {
    const std::vector<MenuItem>* level = &items;
    const MenuItem* chosen = nullptr;
    for (std::size_t index : choice) {
        if (index >= level->size()) return nullptr;
        chosen = &(*level)[index];
        level = &chosen->submenu;
    }
    if (!chosen || chosen->isSeparator() || !chosen->submenu.empty()) return nullptr;
    return chosen;
}

void showMenu(std::vector<MenuItem> items, PopUpMenu& menu, std::weak_ptr<const void> alive) {
    auto shared = std::make_shared<std::vector<MenuItem>>(std::move(items));
    std::vector<PopUpMenuItem> shown = popUpItems(*shared);
    menu.showLater(std::move(shown), [shared, alive = std::move(alive)](std::optional<MenuChoice> choice) {
        if (!choice || alive.expired()) return;
        if (const MenuItem* chosen = chosenMenuItem(*shared, *choice); chosen && chosen->choose) chosen->choose();
    });
}

std::vector<PanelSize> offeredPanelSizes(Layout layout) {
    switch (layout) {
        case Layout::List:
        case Layout::Checklist:
        case Layout::Note:
        case Layout::Month:
        case Layout::Files:
        case Layout::Clips:
            return {PanelSize::Row, PanelSize::Tile, PanelSize::Card};
        default:
            return {PanelSize::Row, PanelSize::Tile};
    }
}

std::vector<MenuItem> rowMenu(const Vesk& vesk, const VeskInteractions& interactions) {
    std::vector<MenuItem> items;
    const bool ownCard = vesk.source.id == kAppSourceID;
    if (vesk.needsAttention())
        items.push_back({"Acknowledge", [&interactions, vesk] { interactions.acknowledge(vesk); }, {}});
    items.push_back({"Dismiss", [&interactions, vesk] { interactions.dismiss(vesk); }, {}});
    if (!ownCard) appendArrangeItems(items, vesk, interactions);
    items.push_back(separator());
    if (!ownCard)
        items.push_back({"Mute " + vesk.source.title, [&interactions, vesk] { interactions.mute(vesk.source); }, {}});
    const std::string sourceName = vesk.source.id == kWebhookSourceID ? "Command Line" : vesk.source.title;
    items.push_back(
        {sourceName + " Settings\u2026", [&interactions, id = vesk.source.id] { interactions.openSettings(id); }, {}});
    items.push_back({"Why am I seeing this?", [&interactions, vesk] { interactions.explain(vesk); }, {}});
    return items;
}

}  // namespace nimbril
