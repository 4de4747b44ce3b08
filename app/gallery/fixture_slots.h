#pragma once

#include <vector>

#include "app/notch/edit/catalog_entry.h"
#include "app/system/directory_listing.h"
#include "app/tools/tool_descriptor.h"

namespace nimbril {

// The sample data every scene's notch is given beside its cards: what the layout editor can
// place, and the extension directory. Each is empty until the
// scenes that show it are built.
namespace LayoutFixtures {
// Built afresh on every read; see layout_fixtures.cpp.
std::vector<CatalogEntry> catalog();
// The gallery's tool tray: the ids of the canned gallery tools, in their order.
std::vector<std::string> trayIDs();
}  // namespace LayoutFixtures

namespace GalleryFixtures {
std::vector<DirectoryListing> directory();
}

}  // namespace nimbril
