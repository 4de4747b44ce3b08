#include "app/model/store/newly_notable_item.h"

#include "app/model/store/vesk.h"

#include <string>
#include <unordered_map>

namespace nimbril {

std::optional<ListItem> newlyNotableItem(const VeskPayload* old, const VeskPayload& updated) {
    const ListContent* list = updated.content.as<ListContent>();
    if (!list) return std::nullopt;

    std::unordered_map<std::string, std::optional<VeskState>> before;
    if (const ListContent* oldList = old ? old->content.as<ListContent>() : nullptr) {
        for (const ListItem& item : oldList->items) before.try_emplace(item.id, item.state);
    }

    const ListItem* chosen = nullptr;
    for (const ListItem& item : list->items) {
        if (!item.state || !isNotable(*item.state)) continue;
        auto it = before.find(item.id);
        if (it != before.end() && it->second == item.state) continue;
        if (!chosen || urgencyRank(*item.state) < urgencyRank(*chosen->state)) chosen = &item;
    }
    if (!chosen) return std::nullopt;
    return *chosen;
}

}  // namespace nimbril
