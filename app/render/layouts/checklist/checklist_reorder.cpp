#include "app/render/layouts/checklist/checklist_reorder.h"

#include <algorithm>
#include <cmath>

namespace nimbril::ChecklistReorder {

namespace {
constexpr double kPlainRow = 30;
constexpr double kRowWithSubtitle = 40;

// Row steps of a travel, within what any list can hold, so a wild offset cannot overflow.
std::int64_t steps(double offset, double rowHeight) {
    if (!std::isfinite(offset) || !(rowHeight > 0)) return 0;
    const double rows = std::round(offset / rowHeight);
    constexpr double kLimit = 1e9;
    return std::int64_t(std::clamp(rows, -kLimit, kLimit));
}
}  // namespace

double rowHeight(const std::vector<ChecklistItem>& items) {
    const bool subtitled = std::any_of(items.begin(), items.end(), [](const auto& item) { return item.subtitle; });
    return subtitled ? kRowWithSubtitle : kPlainRow;
}

std::int64_t target(const ChecklistDragging& dragging, std::int64_t count, double rowHeight) {
    std::int64_t t = dragging.from + steps(dragging.offset, rowHeight);
    t = std::max<std::int64_t>(t, 0);
    return std::min(count - 1, t);
}

double offset(const std::optional<ChecklistDragging>& dragging, const ChecklistItem& item, std::int64_t index,
              const std::vector<ChecklistItem>& items, double rowHeight) {
    if (!dragging) return 0;
    if (item.id == dragging->id) return dragging->offset;
    const std::int64_t f = dragging->from;
    const std::int64_t t = target(*dragging, std::int64_t(items.size()), rowHeight);
    if (f < t && f < index && index <= t) return -rowHeight;
    if (t < f && t <= index && index < f) return rowHeight;
    return 0;
}

ChecklistDragging moved(const std::optional<ChecklistDragging>& dragging, const ChecklistItem& item, std::int64_t index,
                        double translation) {
    return {dragging ? dragging->id : item.id, dragging ? dragging->from : index,
            std::isfinite(translation) ? translation : 0};
}

std::optional<ChecklistMove> dropped(const ChecklistDragging& dragging, const std::vector<ChecklistItem>& items,
                                     double rowHeight) {
    const auto count = std::int64_t(items.size());
    if (dragging.from < 0 || dragging.from >= count) return std::nullopt;
    const std::int64_t t = target(dragging, count, rowHeight);
    if (t == dragging.from) return std::nullopt;
    std::vector<std::string> ids;
    ids.reserve(items.size());
    for (const auto& item : items) ids.push_back(item.id);
    ids.erase(ids.begin() + dragging.from);
    ids.insert(ids.begin() + t, dragging.id);
    return ChecklistMove{std::move(ids), dragging.id, t};
}

}  // namespace nimbril::ChecklistReorder
