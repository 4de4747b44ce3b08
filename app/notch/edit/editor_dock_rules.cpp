#include "app/notch/edit/editor_dock_rules.h"

#include "app/notch/search/search_match.h"

#include <algorithm>

namespace nimbril::EditorDock {

namespace {

struct Ranked {
    CatalogEntry entry;
    int rank = 0;
};

}  // namespace

std::string trimmedQuery(std::string_view query) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!query.empty() && blank(query.front())) query.remove_prefix(1);
    while (!query.empty() && blank(query.back())) query.remove_suffix(1);
    return std::string(query);
}

bool hidesSome(const NotchLayout& draft, const CatalogEntry& entry) {
    const auto found = std::find_if(draft.panel.begin(), draft.panel.end(),
                                    [&](const PanelItem& item) { return item.key == entry.id; });
    return found != draft.panel.end() && !found->hiding.empty();
}

std::optional<std::string> placement(const NotchLayout& draft, const CatalogEntry& entry) {
    if (entry.kind == CatalogEntry::Kind::tool) {
        const bool inTray = std::find(draft.tools.begin(), draft.tools.end(), entry.id) != draft.tools.end();
        return inTray ? std::optional<std::string>("In your tray") : std::nullopt;
    }
    if (!draft.placedKeys().contains(entry.id) || hidesSome(draft, entry)) return std::nullopt;
    return "In your notch";
}

std::string actionWord(const NotchLayout& draft, const CatalogEntry& entry) {
    return hidesSome(draft, entry) ? "Show All" : "Add";
}

std::vector<Group> groups(const std::vector<CatalogEntry>& entries, std::string_view query,
                          const std::function<bool(const CatalogEntry&)>& isPlaced) {
    std::vector<Ranked> kept;
    for (const CatalogEntry& entry : entries) {
        const auto score = SearchMatch::score(query, {entry.title}, {std::string(title(entry.group()))},
                                              {entry.summary, entry.needs().value_or("")});
        if (!score) continue;
        kept.push_back({entry, *score * 2 + (isPlaced(entry) ? 0 : 1)});
    }
    struct RankedGroup {
        AddGroup group;
        std::vector<Ranked> entries;
    };
    std::vector<RankedGroup> ranked;
    for (AddGroup group : kAllAddGroups) {
        RankedGroup found{group, {}};
        for (const Ranked& entry : kept)
            if (entry.entry.group() == group) found.entries.push_back(entry);
        if (found.entries.empty()) continue;
        std::stable_sort(found.entries.begin(), found.entries.end(),
                         [](const Ranked& a, const Ranked& b) { return a.rank > b.rank; });
        ranked.push_back(std::move(found));
    }
    if (!trimmedQuery(query).empty())
        std::stable_sort(ranked.begin(), ranked.end(), [](const RankedGroup& a, const RankedGroup& b) {
            return a.entries.front().rank > b.entries.front().rank;
        });
    std::vector<Group> result;
    for (RankedGroup& group : ranked) {
        Group plain{group.group, {}};
        for (Ranked& entry : group.entries) plain.entries.push_back(std::move(entry.entry));
        result.push_back(std::move(plain));
    }
    return result;
}

std::vector<DirectoryListing> listings(const std::vector<DirectoryListing>& all, std::string_view query) {
    if (trimmedQuery(query).empty()) return all;
    std::vector<std::pair<int, DirectoryListing>> scored;
    for (const DirectoryListing& listing : all) {
        const auto score =
            SearchMatch::score(query, {listing.title}, listing.categories.value_or(std::vector<std::string>{}),
                               {listing.description.value_or(""), listing.author, listing.owner()});
        if (score) scored.emplace_back(*score, listing);
    }
    std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<DirectoryListing> result;
    for (auto& [score, listing] : scored) result.push_back(std::move(listing));
    return result;
}

std::vector<DirectoryListing> shownListings(const std::vector<DirectoryListing>& sorted, std::string_view query) {
    if (!trimmedQuery(query).empty() || sorted.size() <= kListingsAtRest) return sorted;
    return {sorted.begin(), sorted.begin() + kListingsAtRest};
}

std::optional<CatalogEntry> firstCandidate(const std::vector<Group>& groups, const NotchLayout& draft) {
    for (const Group& group : groups)
        for (const CatalogEntry& entry : group.entries)
            if (!placement(draft, entry)) return entry;
    return std::nullopt;
}

EditItem dockItem(const CatalogEntry& entry) {
    return entry.kind == CatalogEntry::Kind::tool ? EditItem::tool(entry.id, EditZone::dock())
                                                  : EditItem::vesk(entry.id, EditZone::dock());
}

std::string noMatchText(std::string_view trimmed) {
    return "Nothing here matches \u201c" + std::string(trimmed) + "\u201d.";
}

}  // namespace nimbril::EditorDock
