#pragma once

#include "app/model/store/vesk.h"

#include <string>
#include <string_view>
#include <vector>

namespace nimbril {

// What the quick-add page draws for its targets and the view model's chosen target id.
struct QuickAddPageView {
    std::vector<VeskPtr> targets;
    // Null when there is no target: the empty state shows.
    VeskPtr selected;
    // The target Tab selects; null with fewer than 2 targets.
    VeskPtr next;
    bool showsPicker = false;
    std::string symbol;
    std::string placeholder;
    std::string addsTo;    // "Adds to <title>"
    std::string nextHint;  // "⇥ <title>", empty without a next target
};

namespace QuickAddPage {

inline constexpr std::string_view kEmptyText =
    "Quick Add puts a line on a checklist or a note, and there isn't one in your notch yet.";
inline constexpr std::string_view kEscapeHint = "esc closes";

// `targetID` that names no target selects the first one; the id itself is left as it is.
QuickAddPageView view(std::vector<VeskPtr> targets, std::string_view targetID);

}  // namespace QuickAddPage

}  // namespace nimbril
