#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/platform/menus/pop_up_menu.h"

class QMenu;
class QObject;

namespace nimbril {

// The pop-up menu as a QMenu run at the pointer. Needs a QApplication.
class QtPopUpMenu final : public PopUpMenu {
public:
    QtPopUpMenu();
    ~QtPopUpMenu() override;

    std::optional<MenuChoice> show(const std::vector<PopUpMenuItem>& items) override;
    void showLater(std::vector<PopUpMenuItem> items, Chosen chosen) override;
    // Whether a menu is open now.
    bool isOpen() const { return m_open; }

    // Fills `menu` with `items`; each chosen action carries its MenuChoice as data. Titles are
    // shown as they are: an "&" is never taken for a mnemonic.
    static void build(QMenu& menu, const std::vector<PopUpMenuItem>& items, const MenuChoice& prefix = {});

private:
    // The queued menus run from here, never from the object that asked for them.
    std::unique_ptr<QObject> m_queue;
    bool m_open = false;
};

}  // namespace nimbril
