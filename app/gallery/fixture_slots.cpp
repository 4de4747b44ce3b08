#include "app/gallery/fixture_slots.h"

namespace nimbril {

std::vector<CatalogEntry> LayoutFixtures::catalog() { return {}; }

std::vector<ToolDescriptor> ExtensionToolFixtures::tools() { return {}; }

std::vector<DirectoryListing> GalleryFixtures::directory() { return {}; }

}  // namespace nimbril
