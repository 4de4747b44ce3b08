#include "app/notch/tray_stops.h"

#include "app/notch/notch_data.h"
#include "app/notch/open_panel/panel_list_rules.h"
#include "app/notch/open_panel/tool_tray.h"
#include "app/tools/tool_registry.h"

namespace nimbril {

std::vector<std::string> trayStops(const NotchData& data, const NotchPanelState& panel, bool editorOpen) {
    if (panel.openToolID || panel.openVeskID || editorOpen) return {};
    const std::vector<ToolDescriptor> tray = data.trayTools();
    const std::vector<ToolDescriptor> shown = ToolTray::visible(tray, data.trayTitleWidth);
    if (shown.empty()) return {};
    std::vector<std::string> stops;
    for (const ToolDescriptor& tool : shown) stops.push_back(tool.id);
    if (trayShowsAllTools(tray.size(), data.tools().descriptors().size(), shown.size()))
        stops.emplace_back(NotchPanelState::kAllToolsPage);
    return stops;
}

}  // namespace nimbril
