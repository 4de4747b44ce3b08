#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/base/wired.h"

namespace nimbril {

// A key combination shown beside a menu item; the menu only shows it, it does not listen.
struct MenuShortcut {
    enum Modifier : unsigned { Ctrl = 1, Alt = 2, Shift = 4, Super = 8 };

    std::string key;  // the key's character ("K") or name ("Return")
    unsigned modifiers = 0;

    friend bool operator==(const MenuShortcut&, const MenuShortcut&) = default;
};

// One entry of a pop-up menu. An empty title is a separator; an item with a submenu opens it
// and is never chosen itself.
struct PopUpMenuItem {
    std::string title;
    bool enabled = true;
    bool checked = false;
    std::optional<MenuShortcut> shortcut;
    std::vector<PopUpMenuItem> submenu;

    bool isSeparator() const { return title.empty(); }
    static PopUpMenuItem separator() { return {}; }

    friend bool operator==(const PopUpMenuItem&, const PopUpMenuItem&) = default;
};

// Where the chosen item sits: its index in the top list, then in each submenu on the way down.
using MenuChoice = std::vector<std::size_t>;

// A small native menu popped up at the pointer. Main thread only.
class PopUpMenu {
public:
    using Chosen = std::function<void(std::optional<MenuChoice>)>;

    virtual ~PopUpMenu() = default;
    // Shows `items` with their top-left corner at the pointer and returns once the menu closes:
    // the chosen item, or none when it closed without a choice. The menu runs its own event
    // loop: a caller that the choice may destroy (a view) uses showLater.
    virtual std::optional<MenuChoice> show(const std::vector<PopUpMenuItem>& items) = 0;
    // Shows `items` once the caller has returned to the event loop, then hands the choice to
    // `chosen`. A request made while another menu is open is answered with none.
    virtual void showLater(std::vector<PopUpMenuItem> items, Chosen chosen) = 0;

    // Told before a menu opens (true) and after it has closed (false).
    Wired<void(bool open)> onTrackingChange{"PopUpMenu::onTrackingChange"};
};

// The item a choice names; null when the path leads nowhere or to a separator or submenu.
const PopUpMenuItem* chosenItem(const std::vector<PopUpMenuItem>& items, const MenuChoice& choice);

}  // namespace nimbril
