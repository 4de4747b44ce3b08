#include "app/platform/menus/pop_up_menu.h"

namespace nimbril {

const PopUpMenuItem* chosenItem(const std::vector<PopUpMenuItem>& items, const MenuChoice& choice) {
    const std::vector<PopUpMenuItem>* level = &items;
    const PopUpMenuItem* item = nullptr;
    for (std::size_t index : choice) {
        if (index >= level->size()) return nullptr;
        item = &(*level)[index];
        level = &item->submenu;
    }
    if (!item || item->isSeparator() || !item->submenu.empty()) return nullptr;
    return item;
}

}  // namespace nimbril
