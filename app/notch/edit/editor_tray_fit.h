#pragma once

#include "app/notch/open_panel/open_panel_page.h"
#include "app/tools/tool_descriptor.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace nimbril {

// The tool a tray id names, or none when no tool has that id.
using ToolLookup = std::function<std::optional<ToolDescriptor>(const std::string& id)>;

// How many of the editor tray's words the notch's tray would show: the known tools of `ids`, in
// order, kept by the tray's one fitting rule. Ids naming no tool are skipped, so a word fits when
// its position is below this count.
std::size_t trayFittingCount(const std::vector<std::string>& ids, const ToolLookup& lookup, const TitleWidth& measure);

}  // namespace nimbril
