#include "app/settings/support/placement_label.h"

#include <string_view>
#include <vector>

namespace nimbril {

std::optional<std::string> placementLabel(const std::string& id, const NotchLayout& layout) {
    const std::optional<NotchLayout::SourcePlacement> placement = layout.placement(id);
    if (!placement) return std::nullopt;
    std::vector<std::string_view> parts;
    if (placement->ear) parts.push_back(*placement->ear == LayoutSide::Left ? "Left ear" : "Right ear");
    if (placement->inPanel) parts.push_back("Panel");
    std::string label;
    for (const std::string_view part : parts) {
        if (!label.empty()) label += " \u00B7 ";
        label += part;
    }
    return label;
}

}  // namespace nimbril
