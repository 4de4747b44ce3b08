#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/model/checklist_content.h"

namespace nimbril {

// The person's edits of an opened checklist that its producer has not answered yet, laid over
// the producer's items so each edit shows at once.
struct ChecklistChanges {
    // Item ids in the order the person dragged them into; none keeps the producer's order.
    std::optional<std::vector<std::string>> order;
    // New titles by item id.
    std::map<std::string, std::string> titles;
    // Titles added here that the producer has not shown yet, oldest first.
    std::vector<std::string> adds;
    // Done items are hidden ("Clear Done").
    bool hidesDone = false;

    bool isEmpty() const { return !order && titles.empty() && adds.empty() && !hidesDone; }

    // The list to draw: `items` ordered by `order` (unlisted ids behind, in their own order; a
    // repeated id counts at its first place), done items left out while `hidesDone`, and titles
    // replaced. `adds` play no part: they are drawn as rows of their own.
    std::vector<ChecklistItem> applied(const std::vector<ChecklistItem>& items) const;

    friend bool operator==(const ChecklistChanges&, const ChecklistChanges&) = default;
};

}  // namespace nimbril
