#pragma once

#include "app/layout/notch_layout.h"
#include "app/notch/edit/add_group.h"
#include "app/notch/edit/catalog_entry.h"
#include "app/notch/edit/edit_values.h"
#include "app/system/directory_listing.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the layout editor's dock lists and in which order: the catalog by group, the directory's
// listings, the notes on entries already placed, and what Return picks.
namespace nimbril::EditorDock {

struct Group {
    AddGroup group;
    std::vector<CatalogEntry> entries;

    friend bool operator==(const Group&, const Group&) = default;
};

// With an empty query the directory shows at most this many listings beside "Browse All…".
inline constexpr std::size_t kListingsAtRest = 3;

// The query as filtered by: spaces and tabs trimmed from both ends.
std::string trimmedQuery(std::string_view query);

// Whether the draft's first panel item of the entry's id hides some of the source's cards.
bool hidesSome(const NotchLayout& draft, const CatalogEntry& entry);

// The note on an entry that is already where it would go ("In your tray", "In your notch"); none
// while it can be added (a source in the panel with hidden cards can: its cards are shown again).
std::optional<std::string> placement(const NotchLayout& draft, const CatalogEntry& entry);

// The word of an addable entry's action.
std::string actionWord(const NotchLayout& draft, const CatalogEntry& entry);

// The catalog entries the query matches, by group. Each entry ranks by its score times two, plus
// one while it can be added; entries sort by rank within their group (catalog order between
// equals); with a query, groups sort by their best entry (the fixed order between equals).
std::vector<Group> groups(const std::vector<CatalogEntry>& entries, std::string_view query,
                          const std::function<bool(const CatalogEntry&)>& isPlaced);

// The directory's listings the query matches, best first (input order between equals); all of
// them, unchanged, for an empty query.
std::vector<DirectoryListing> listings(const std::vector<DirectoryListing>& all, std::string_view query);

// The listings the dock shows: with an empty query the first three, else every one.
std::vector<DirectoryListing> shownListings(const std::vector<DirectoryListing>& sorted, std::string_view query);

// The entry Return adds: the first listed one that can still be added.
std::optional<CatalogEntry> firstCandidate(const std::vector<Group>& groups, const NotchLayout& draft);

// The item an add from the dock places: a tool, else a card or source.
EditItem dockItem(const CatalogEntry& entry);

// "Nothing here matches “<query>”."
std::string noMatchText(std::string_view trimmed);

}  // namespace nimbril::EditorDock
