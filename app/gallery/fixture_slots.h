#pragma once

#include <vector>

#include "app/notch/edit/catalog_entry.h"
#include "app/system/directory_listing.h"
#include "app/tools/tool_descriptor.h"

namespace nimbril {

// The sample data every scene's notch is given beside its cards: what the layout editor can
// place, and the extension directory.
namespace LayoutFixtures {
// Built afresh on every read; see layout_fixtures.cpp.
std::vector<CatalogEntry> catalog();
// The gallery's tool tray: the ids of the canned gallery tools, in their order.
std::vector<std::string> trayIDs();
}  // namespace LayoutFixtures

namespace GalleryFixtures {
// The directory's three sample listings, in its order: Gas Prices, Shopify Orders and Hex Color
// (a tool). Built afresh on every read.
std::vector<DirectoryListing> directory();
}  // namespace GalleryFixtures

}  // namespace nimbril
