#include "app/notch/edit/editor_tray_fit.h"

#include "app/notch/open_panel/tool_tray.h"

namespace nimbril {

std::size_t trayFittingCount(const std::vector<std::string>& ids, const ToolLookup& lookup, const TitleWidth& measure) {
    std::vector<ToolDescriptor> known;
    for (const std::string& id : ids)
        if (auto tool = lookup(id)) known.push_back(std::move(*tool));
    return ToolTray::visible(known, measure).size();
}

}  // namespace nimbril
