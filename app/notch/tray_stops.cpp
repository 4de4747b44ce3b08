#include "app/notch/tray_stops.h"

#include "app/notch/notch_data.h"
#include "app/tools/tool_registry.h"

namespace nimbril {

std::vector<std::string> trayStops(const NotchData& data, const NotchPanelState& panel, bool editorOpen) {
    if (panel.openToolID || panel.openVeskID || editorOpen) return {};
    const std::vector<ToolDescriptor> tray = data.trayTools();
    if (tray.empty()) return {};
    std::vector<std::string> stops;
    for (const ToolDescriptor& tool : tray) stops.push_back(tool.id);
    if (tray.size() < data.tools().descriptors().size()) stops.emplace_back(NotchPanelState::kAllToolsPage);
    return stops;
}

}  // namespace nimbril
