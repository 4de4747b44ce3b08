#pragma once

#include "app/model/checklist_content.h"
#include "app/model/clips_content.h"
#include "app/model/list_content.h"
#include "app/model/store/vesk.h"
#include "app/model/vesk_action.h"
#include "app/notch/edit/catalog_entry.h"
#include "app/system/directory_listing.h"
#include "app/tools/tool_descriptor.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace nimbril {

// One hit of the notch's search and what it stands for.
struct SearchResult {
    struct OfVesk {
        VeskPtr vesk;
    };
    struct Item {
        VeskPtr vesk;
        ListItem item;
    };
    struct Clip {
        VeskPtr vesk;
        ClipItem clip;
    };
    // One line of a note.
    struct Line {
        VeskPtr vesk;
        std::string text;
    };
    struct Task {
        VeskPtr vesk;
        ChecklistItem task;
    };
    struct File {
        VeskPtr vesk;
        std::string url;
    };
    struct Action {
        VeskPtr vesk;
        VeskAction action;
    };
    struct Tool {
        ToolDescriptor descriptor;
    };
    struct Add {
        CatalogEntry entry;
    };
    struct Directory {
        DirectoryListing listing;
    };
    // Adds the query as a new line to the card.
    struct Capture {
        VeskPtr vesk;
    };
    using Target = std::variant<OfVesk, Item, Clip, Line, Task, File, Action, Tool, Add, Directory, Capture>;

    // Where a result is listed; the order is the order shown and the ranking's second key.
    enum class Section { vesks = 0, items, actions, tools, add, directory, capture };
    static constexpr int kSectionCount = 7;
    // The section of a raw value 0 to 6; none for any other.
    static std::optional<Section> sectionOf(int raw);

    std::string id;  // unique within one search
    Section section = Section::vesks;
    Target target;
    std::string title;
    std::optional<std::string> subtitle;
    std::string icon;
    int score = 0;  // the match tier, higher first

    // The card the target belongs to; none for tools, catalog entries and directory listings.
    VeskPtr vesk() const;
    // The buttons a result offers: a card's buttons, an item's actions, else none.
    std::vector<VeskAction> buttons() const;
    // What Return does with the result, in words.
    std::string returnDoes() const;
};

// The ranked results of one query: the top hit, then each non-empty section's results in
// section order; the top hit is in no section.
struct SearchResults {
    struct Section {
        SearchResult::Section section = SearchResult::Section::vesks;
        std::vector<SearchResult> results;
    };
    std::optional<SearchResult> topHit;
    std::vector<Section> sections;

    // Every result in display order; the keyboard's selection indexes this list.
    std::vector<SearchResult> flat() const;
};

}  // namespace nimbril
