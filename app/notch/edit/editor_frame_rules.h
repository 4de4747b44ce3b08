#pragma once

#include "app/layout/layout_enums.h"
#include "app/layout/starter_setup.h"
#include "app/platform/menus/pop_up_menu.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace nimbril {

class LayoutEditor;

// The tallest the editor's scrolling column may grow: what is left of 644 pt beside the dock and
// its 12-pt gap while the dock shows, all of it while the inspector does. Never below 0.
double editorScrollLimit(bool dockShown, double dockHeight);

// The panel and the tray are drawn 30 pt in from each side of the open notch.
double editorContentWidth(double openWidth);
// The dock's height until it has been measured.
inline constexpr double kInitialDockHeight = 190;

// The warning shown while a card is held over an ear that has no room for it.
std::string fullEarWarning(LayoutSide side);

// One place of the editor's footer row, left to right.
struct FooterSlot {
    enum class Kind { setups, revert, space, cancel, done };
    enum class Key { none, cancel, defaultAction };

    Kind kind = Kind::space;
    std::string title;
    std::string symbol;  // empty for none
    bool primary = false;
    Key key = Key::none;

    friend bool operator==(const FooterSlot&, const FooterSlot&) = default;
};

// Setups, Revert (only while the draft differs from the opened layout), a flexible space, Cancel
// and Done.
std::vector<FooterSlot> editorFooter(bool hasChanges);

// The setups menu: a "Start from …" item per starter, a separator, then import and export.
std::vector<PopUpMenuItem> setupsMenuItems();

// What a choice of the setups menu asks for.
struct SetupsChoice {
    enum class Kind { starter, importSetup, exportSetup };

    Kind kind = Kind::starter;
    std::optional<StarterSetup> starter;

    friend bool operator==(const SetupsChoice&, const SetupsChoice&) = default;
};

// The choice behind an index of setupsMenuItems(); none for the separator or an index past them.
std::optional<SetupsChoice> setupsChoice(std::size_t index);

// Carries out a starter choice on the editor, leaving out the sources that cannot be placed here;
// import and export need the file panels and are left to the caller. True when the choice was
// a starter and was applied.
bool applyStarterChoice(LayoutEditor& editor, const SetupsChoice& choice, const std::set<std::string>& absentSources);

}  // namespace nimbril
