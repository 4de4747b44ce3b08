#include "app/notch/search/search_result.h"

namespace nimbril {

VeskPtr SearchResult::vesk() const {
    return std::visit(
        [](const auto& target) -> VeskPtr {
            if constexpr (requires { target.vesk; })
                return target.vesk;
            else
                return nullptr;
        },
        target);
}

std::vector<VeskAction> SearchResult::buttons() const {
    if (const auto* card = std::get_if<OfVesk>(&target))
        return card->vesk ? card->vesk->payload.buttons() : std::vector<VeskAction>{};
    if (const auto* item = std::get_if<Item>(&target)) return item->item.actions;
    return {};
}

std::vector<SearchResult> SearchResults::flat() const {
    std::vector<SearchResult> all;
    if (topHit) all.push_back(*topHit);
    for (const Section& section : sections) all.insert(all.end(), section.results.begin(), section.results.end());
    return all;
}

}  // namespace nimbril
