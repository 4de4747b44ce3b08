#pragma once

#include <optional>
#include <string>

#include "app/model/checklist_content.h"
#include "app/model/vesk_action.h"

namespace nimbril {

// One press a checklist view hands to the card's producer: an action built on the spot, whose
// ids are the contract with every producer of the layout, and the text passed with it.
struct ChecklistPress {
    VeskAction action;
    std::optional<std::string> text;

    friend bool operator==(const ChecklistPress&, const ChecklistPress&) = default;
};

namespace ChecklistPresses {

// "uncheck" ("Untick") for an item drawn done, else "check" ("Tick Off").
ChecklistPress toggle(const ChecklistItem& item);
ChecklistPress rename(const ChecklistItem& item, std::string title);
// The only one that dismisses: the store hides the item while it is in flight.
ChecklistPress remove(const ChecklistItem& item);
ChecklistPress move(const std::string& itemID, std::int64_t to);
ChecklistPress add(std::string title);
ChecklistPress clearDone();

}  // namespace ChecklistPresses
}  // namespace nimbril
