#include "app/render/layouts/checklist/checklist_changes.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <unordered_map>

namespace nimbril {

std::vector<ChecklistItem> ChecklistChanges::applied(const std::vector<ChecklistItem>& items) const {
    std::vector<ChecklistItem> out = items;
    if (order) {
        std::unordered_map<std::string, std::int64_t> position;
        for (std::size_t i = 0; i < order->size(); ++i) position.try_emplace((*order)[i], std::int64_t(i));
        const auto rank = [&](const ChecklistItem& item) {
            const auto found = position.find(item.id);
            return found == position.end() ? std::numeric_limits<std::int64_t>::max() : found->second;
        };
        std::stable_sort(out.begin(), out.end(),
                         [&](const ChecklistItem& a, const ChecklistItem& b) { return rank(a) < rank(b); });
    }
    if (hidesDone) std::erase_if(out, [](const ChecklistItem& item) { return item.isDone(); });
    for (ChecklistItem& item : out)
        if (const auto title = titles.find(item.id); title != titles.end()) item.title = title->second;
    return out;
}

}  // namespace nimbril
