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

    std::string id;
    std::string section;
    Target target;
    std::string title;
    std::string subtitle;
    std::string icon;
    double score = 0;

    // The card the target belongs to; none for tools, catalog entries and directory listings.
    VeskPtr vesk() const;
    // The buttons a result offers: a card's buttons, an item's actions, else none.
    std::vector<VeskAction> buttons() const;
};

// The ranked results of one query: the top hit, then each section's results.
struct SearchResults {
    struct Section {
        std::string title;
        std::vector<SearchResult> results;
    };
    std::optional<SearchResult> topHit;
    std::vector<Section> sections;

    // Every result in display order; the keyboard's selection indexes this list.
    std::vector<SearchResult> flat() const;
};

}  // namespace nimbril
