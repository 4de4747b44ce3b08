#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/model/store/vesk.h"
#include "app/notch/vesk_interactions.h"
#include "app/platform/menus/pop_up_menu.h"
#include "app/render/components/panel_row_rules.h"

namespace nimbril {

// One entry of a pop-up menu: an empty title is a separator; a submenu has items and no action.
struct MenuItem {
    std::string title;
    std::function<void()> choose;
    std::vector<MenuItem> submenu;
    // The key sequence shown beside the title, in Qt's portable form ("Ctrl+Shift+B").
    std::optional<std::string> shortcut = std::nullopt;

    bool isSeparator() const { return title.empty(); }
};

// What a secondary click on a panel unit offers for `vesk`, top to bottom. Built afresh from
// the card and its placement each time; choosing an item only reports the intent through
// `interactions`, which must outlive the items.
std::vector<MenuItem> rowMenu(const Vesk& vesk, const VeskInteractions& interactions);

// The menu as the pop-up menu shows it: titles, shortcuts and submenus, nothing checked.
std::vector<PopUpMenuItem> popUpItems(const std::vector<MenuItem>& items);

// Shows the row menu of `vesk` at the pointer and carries out the chosen item, if any, unless
// `alive` has expired by then: the menu shows after the caller has returned, and the items
// reach `interactions`, which `alive` must guard.
void showRowMenu(const Vesk& vesk, const VeskInteractions& interactions, PopUpMenu& menu,
                 std::weak_ptr<const void> alive);
// Shows `items` at the pointer once the caller has returned, and runs the one chosen, if any,
// unless `alive` has expired by then.
void showMenu(std::vector<MenuItem> items, PopUpMenu& menu, std::weak_ptr<const void> alive);
// The item that a choice names: none for a separator, a submenu or a path leading nowhere.
const MenuItem* chosenMenuItem(const std::vector<MenuItem>& items, const MenuChoice& choice);

// The panel sizes a card of `layout` may take, in menu order.
std::vector<PanelSize> offeredPanelSizes(Layout layout);

}  // namespace nimbril
