#pragma once

#include "app/layout/notch_layout.h"
#include "app/notch/search/search_result.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nimbril {

// What one row of the search page shows beside its icon and texts.
struct SearchRowTrailing {
    enum class Kind { none, glance, capsule, time, note };
    Kind kind = Kind::none;
    std::string capsule;  // the pill's text; empty for no pill
    std::string note;     // an add result's needs note, before its pill
    double copiedAt = 0;  // a clip's moment, for its relative time
};

// One row of the search page, by its position in the flat result list.
struct SearchPageRow {
    std::size_t index = 0;
    bool isCard = false;  // draws the card's own icon rather than the symbol
    std::string symbol;
    std::string title;
    std::string subtitle;  // without code marks; empty for a one-line row
    SearchRowTrailing trailing;
    bool isSelected = false;
    bool isInTray = false;
};

// A heading or a row, in the order drawn.
struct SearchPageEntry {
    std::optional<std::string> heading;
    std::optional<SearchPageRow> row;
};

// What the search page draws for one query, its results and the keyboard's selection.
struct SearchPageView {
    // False for a blank query: the field row alone.
    bool showsResults = false;
    std::vector<SearchPageEntry> entries;
    // "Nothing here matches “…”." when nothing matched; else empty.
    std::string noMatch;
    // Position of the selected result in the flat list; none when nothing matched.
    std::optional<std::size_t> selected;
    // The footer: what Return does (empty with no selection) and the one further hint.
    std::string returnHint;
    std::string furtherHint;
};

namespace SearchPage {

inline constexpr std::string_view kPlaceholder = "Find vesks, what's in them, tools and things to do";
inline constexpr std::string_view kEscapeHint = "esc back to your notch";

std::string heading(SearchResult::Section section);

// The trailing element of a result's row; `isInTray` only for a tool result.
SearchRowTrailing trailing(const SearchResult& result, bool isInTray);

// The page for `query` (untrimmed), its `results` and the view model's selection index, which
// is clamped to the last result. `layout` says which tools are in the tray.
SearchPageView view(std::string_view query, const SearchResults& results, int selection, const NotchLayout& layout);

}  // namespace SearchPage

}  // namespace nimbril
