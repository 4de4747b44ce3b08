#pragma once

#include <optional>
#include <string>
#include <vector>

namespace nimbril {

// What the Vesks pane's selection rule decided: the row to select and whether the window's
// request was honoured (and is to be cleared).
struct VesksSelectionOutcome {
    std::optional<std::string> selected;
    bool requestTaken = false;

    friend bool operator==(const VesksSelectionOutcome&, const VesksSelectionOutcome&) = default;
};

// A listed request wins and is taken; a listed current selection stays; else the first row. A
// request not listed yet is kept for a later run, when the list may hold it.
VesksSelectionOutcome chooseVesksSelection(const std::optional<std::string>& requested,
                                           const std::optional<std::string>& current,
                                           const std::vector<std::string>& ids);

}  // namespace nimbril
