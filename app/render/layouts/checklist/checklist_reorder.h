#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/model/checklist_content.h"

namespace nimbril {

// A row of the opened checklist being dragged to a new place.
struct ChecklistDragging {
    std::string id;
    // The row's index in the drawn list when the drag began.
    std::int64_t from = 0;
    // The pointer's vertical travel since then, in points; downwards is positive.
    double offset = 0;

    friend bool operator==(const ChecklistDragging&, const ChecklistDragging&) = default;
};

// What a drop that changes the row's slot does: the new order of ids and the landing index.
struct ChecklistMove {
    std::vector<std::string> order;
    std::string id;
    std::int64_t to = 0;

    friend bool operator==(const ChecklistMove&, const ChecklistMove&) = default;
};

namespace ChecklistReorder {

// Every row of the opened checklist is 40 points tall when any of the producer's items has a
// subtitle, else 30; the drag counts in whole rows of that height.
double rowHeight(const std::vector<ChecklistItem>& items);

// The index at which the dragged row would land in a list of `count` rows: the travel rounded
// to whole rows (halves away from zero), clamped to the list.
std::int64_t target(const ChecklistDragging& dragging, std::int64_t count, double rowHeight);

// How far the row of `item`, drawn at `index` of `items`, stands from its place: the dragged
// row follows the pointer, the rows it has passed stand one row aside.
double offset(const std::optional<ChecklistDragging>& dragging, const ChecklistItem& item, std::int64_t index,
              const std::vector<ChecklistItem>& items, double rowHeight);

// The drag after a movement of `translation` points on the row of `item` at `index`.
ChecklistDragging moved(const std::optional<ChecklistDragging>& dragging, const ChecklistItem& item, std::int64_t index,
                        double translation);

// What releasing the row does: none when it lands on its own slot, or when the list changed
// under the drag so that its start is no longer a row of the drawn list.
std::optional<ChecklistMove> dropped(const ChecklistDragging& dragging, const std::vector<ChecklistItem>& items,
                                     double rowHeight);

}  // namespace ChecklistReorder
}  // namespace nimbril
