#pragma once

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "app/base/wired.h"
#include "app/model/store/vesk_source.h"
#include "app/notch/edit/catalog_entry.h"
#include "app/notch/source_options.h"
#include "app/system/directory_listing.h"

namespace nimbril {

// What the application says of sources and of what can be placed in the notch. One is shared by
// all notches; the composition root connects every callback once, before any notch reads it.
// Main thread only.
struct NotchCatalog {
    // Ids of placed items that still need setting up.
    Wired<std::unordered_set<std::string>()> needsSetup{"NotchCatalog::needsSetup"};
    // The source a layout key names.
    Wired<std::optional<VeskSource>(const std::string& key)> describedSource{"NotchCatalog::describedSource"};
    // Everything that can be placed in the notch.
    Wired<std::vector<CatalogEntry>()> entries{"NotchCatalog::entries"};
    // Sources this computer cannot have.
    Wired<std::unordered_set<std::string>()> absentSources{"NotchCatalog::absentSources"};
    Wired<std::optional<SourceOptions>(const std::string& sourceID)> sourceOptions{"NotchCatalog::sourceOptions"};
};

// The extension directory as the notch offers it: what it lists, and the two things the notch
// asks of it. Shared by all notches, connected by the composition root.
struct NotchDirectory {
    Wired<std::vector<DirectoryListing>()> listings{"NotchDirectory::listings"};
    Wired<void()> onRefreshDirectory{"NotchDirectory::onRefreshDirectory"};
    Wired<void(const std::optional<std::string>& extensionID)> onOpenInDirectory{"NotchDirectory::onOpenInDirectory"};
};

// Where files dropped on the notch's shelf target go.
struct NotchShelfDrop {
    // Puts dropped files (local paths) on the shelf.
    Wired<void(const std::vector<std::string>& paths)> onHoldOnShelf{"NotchShelfDrop::onHoldOnShelf"};
};

}  // namespace nimbril
