#pragma once

#include <optional>
#include <vector>

#include "app/platform/menus/pop_up_menu.h"

class QMenu;

namespace nimbril {

// The pop-up menu as a QMenu run at the pointer. Needs a QApplication.
class QtPopUpMenu final : public PopUpMenu {
public:
    std::optional<MenuChoice> show(const std::vector<PopUpMenuItem>& items) override;

    // Fills `menu` with `items`; each chosen action carries its MenuChoice as data.
    static void build(QMenu& menu, const std::vector<PopUpMenuItem>& items, const MenuChoice& prefix = {});
};

}  // namespace nimbril
