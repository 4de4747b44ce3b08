#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "app/notch/open_panel/open_panel_page.h"
#include "app/tools/tool_descriptor.h"

// The tool tray's one fitting rule, shared by the tray, the keyboard's stops and the layout
// editor so that what shows, what the keys reach and what is marked as fitting agree.
namespace nimbril::ToolTray {

inline constexpr std::string_view kAllToolsTitle = "All Tools";
// At most this many kept tools are considered, however short their titles.
inline constexpr std::size_t kMaxTools = 9;
// The row's width budget, "All Tools" included whether or not it shows.
inline constexpr double kBudget = 436;
inline constexpr double kInset = 8;
inline constexpr double kSpacing = 2;

// A word's share of the budget: its title rounded up to a whole point, both insets and the
// spacing after it.
double wordWidth(std::string_view title, const TitleWidth& measure);

// The leading kept tools the row shows: the first that takes the total past the budget ends the
// list, even when a later one would fit.
std::vector<ToolDescriptor> visible(const std::vector<ToolDescriptor>& kept, const TitleWidth& measure);

}  // namespace nimbril::ToolTray
