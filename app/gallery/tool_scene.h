#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/gallery/scenario.h"

namespace nimbril {

// The open notch of a tool scene: no cards, a layout that holds only this tool tray, the tool
// open (none: the tray alone) with these field values and this answer.
Scenario toolScene(std::string name, const std::vector<std::string>& tray, std::optional<std::string> tool,
                   ToolValues values = {}, std::vector<ToolBlock> blocks = {});

// A layout of version 1 with nothing in the ears or the panel and this tool tray.
NotchLayout toolTrayLayout(const std::vector<std::string>& tray);

}  // namespace nimbril
