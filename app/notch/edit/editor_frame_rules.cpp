#include "app/notch/edit/editor_frame_rules.h"

#include "app/base/ascii.h"
#include "app/layout/notch_layout.h"
#include "app/notch/edit/layout_editor.h"

#include <algorithm>
#include <cmath>

namespace nimbril {
namespace {

constexpr double kScrollCeiling = 644;
constexpr double kDockGap = 12;
constexpr std::size_t kSeparatorIndex = allStarterSetups.size();

std::string starterTitle(StarterSetup setup) {
    std::string title(name(setup));
    if (!title.empty()) title[0] = asciiUpper(title[0]);
    return "Start from " + title;
}

}  // namespace

double editorScrollLimit(bool dockShown, double dockHeight) {
    if (!dockShown) return kScrollCeiling;
    // An unmeasured dock takes nothing; a dock taller than the ceiling leaves nothing.
    const double dock = std::isfinite(dockHeight) ? std::max(0.0, dockHeight) : 0.0;
    return std::max(0.0, kScrollCeiling - (dock + kDockGap));
}

double editorContentWidth(double openWidth) { return std::isfinite(openWidth) ? std::max(0.0, openWidth - 60) : 0.0; }

std::string fullEarWarning(LayoutSide side) {
    return std::string("The ") + (side == LayoutSide::Left ? "left" : "right") + " ear holds " +
           std::to_string(NotchLayout::kMaxEarItems) + ". Take one out to add another.";
}

std::vector<FooterSlot> editorFooter(bool hasChanges) {
    using Kind = FooterSlot::Kind;
    std::vector<FooterSlot> slots{{Kind::setups, "Setups", "square.grid.2x2", false, FooterSlot::Key::none}};
    if (hasChanges) slots.push_back({Kind::revert, "Revert", "arrow.uturn.backward", false, FooterSlot::Key::none});
    slots.push_back({Kind::space, "", "", false, FooterSlot::Key::none});
    slots.push_back({Kind::cancel, "Cancel", "", false, FooterSlot::Key::cancel});
    slots.push_back({Kind::done, "Done", "", true, FooterSlot::Key::defaultAction});
    return slots;
}

std::vector<PopUpMenuItem> setupsMenuItems() {
    std::vector<PopUpMenuItem> items;
    for (StarterSetup setup : allStarterSetups) items.push_back(PopUpMenuItem{starterTitle(setup)});
    items.push_back(PopUpMenuItem::separator());
    items.push_back(PopUpMenuItem{"Import Setup…"});
    items.push_back(PopUpMenuItem{"Export Setup…"});
    return items;
}

std::optional<SetupsChoice> setupsChoice(std::size_t index) {
    if (index < kSeparatorIndex) return SetupsChoice{SetupsChoice::Kind::starter, allStarterSetups[index]};
    if (index == kSeparatorIndex + 1) return SetupsChoice{SetupsChoice::Kind::importSetup, std::nullopt};
    if (index == kSeparatorIndex + 2) return SetupsChoice{SetupsChoice::Kind::exportSetup, std::nullopt};
    return std::nullopt;
}

bool applyStarterChoice(LayoutEditor& editor, const SetupsChoice& choice, const std::set<std::string>& absentSources) {
    if (choice.kind != SetupsChoice::Kind::starter || !choice.starter) return false;
    editor.apply(*choice.starter, absentSources);
    return true;
}

}  // namespace nimbril
