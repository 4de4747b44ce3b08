#include "app/gallery/fixture_slots.h"

#include "app/gallery/gallery_tool.h"

namespace nimbril {

std::vector<std::string> LayoutFixtures::trayIDs() {
    std::vector<std::string> ids;
    for (const auto& tool : GalleryTool::all()) ids.push_back(tool->descriptor().id);
    return ids;
}

}  // namespace nimbril
