#pragma once

#include "app/notch/notch_panel_state.h"

#include <string>
#include <vector>

namespace nimbril {

class NotchData;

// The ids keyboard selection visits in the tool tray, in order: the tools the tray shows, then
// the all-tools page when the tray does not show every tool. Empty while a page, a card's page
// or the layout editor is open, and when the tray shows no tool.
std::vector<std::string> trayStops(const NotchData& data, const NotchPanelState& panel, bool editorOpen);

}  // namespace nimbril
