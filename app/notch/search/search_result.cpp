#include "app/notch/search/search_result.h"

#include <algorithm>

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

std::optional<SearchResult::Section> SearchResult::sectionOf(int raw) {
    if (raw < 0 || raw >= kSectionCount) return std::nullopt;
    return static_cast<Section>(raw);
}

std::string SearchResult::returnDoes() const {
    return std::visit(
        [&](const auto& target) -> std::string {
            using T = std::decay_t<decltype(target)>;
            if constexpr (std::is_same_v<T, OfVesk>) {
                return "Opens " + title;
            } else if constexpr (std::is_same_v<T, Item>) {
                const auto& actions = target.item.actions;
                const auto plain = std::find_if(actions.begin(), actions.end(), [](const VeskAction& action) {
                    return action.role != VeskAction::Role::Destructive && action.confirm != true;
                });
                if (plain == actions.end()) return "Opens " + target.item.title;
                return plain->label + ": " + target.item.title;
            } else if constexpr (std::is_same_v<T, Clip> || std::is_same_v<T, Line>) {
                return "Copies it";
            } else if constexpr (std::is_same_v<T, Task>) {
                return target.task.isDone() ? "Unticks it" : "Ticks it off";
            } else if constexpr (std::is_same_v<T, File>) {
                return "Shows it in Files";
            } else if constexpr (std::is_same_v<T, Action>) {
                return title;
            } else if constexpr (std::is_same_v<T, Tool>) {
                return "Opens " + target.descriptor.title;
            } else if constexpr (std::is_same_v<T, Add>) {
                const bool tool = target.entry.kind == CatalogEntry::Kind::tool;
                return "Adds " + target.entry.title + (tool ? " to your tray" : " to your notch");
            } else if constexpr (std::is_same_v<T, Directory>) {
                return "Shows " + target.listing.title + " in the directory, to install";
            } else {
                static_assert(std::is_same_v<T, Capture>);
                return "Adds it to " + (target.vesk ? target.vesk->payload.title : std::string());
            }
        },
        target);
}

std::vector<SearchResult> SearchResults::flat() const {
    std::vector<SearchResult> all;
    if (topHit) all.push_back(*topHit);
    for (const Section& section : sections) all.insert(all.end(), section.results.begin(), section.results.end());
    return all;
}

}  // namespace nimbril
