#include "app/notch/open_panel/tool_tray.h"

#include <cmath>

namespace nimbril::ToolTray {

double wordWidth(std::string_view title, const TitleWidth& measure) {
    return std::ceil(measure(title)) + 2 * kInset + kSpacing;
}

std::vector<ToolDescriptor> visible(const std::vector<ToolDescriptor>& kept, const TitleWidth& measure) {
    std::vector<ToolDescriptor> shown;
    double total = wordWidth(kAllToolsTitle, measure);
    for (const ToolDescriptor& tool : kept) {
        if (shown.size() == kMaxTools) break;
        total += wordWidth(tool.title, measure);
        // Also a measure that is not a number ends the row rather than slipping through.
        if (!(total <= kBudget)) break;
        shown.push_back(tool);
    }
    return shown;
}

}  // namespace nimbril::ToolTray
