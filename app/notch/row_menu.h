#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/model/store/vesk.h"
#include "app/notch/vesk_interactions.h"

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

// The source id of the cards the application posts itself; they cannot be moved or muted.
inline constexpr std::string_view kAppSourceID = "nimbril";

// What a secondary click on a panel unit offers for `vesk`, top to bottom. Built afresh from
// the card and its placement each time; choosing an item only reports the intent through
// `interactions`, which must outlive the items.
std::vector<MenuItem> rowMenu(const Vesk& vesk, const VeskInteractions& interactions);

// The panel sizes a card of `layout` may take, in menu order.
std::vector<PanelSize> offeredPanelSizes(Layout layout);

}  // namespace nimbril
