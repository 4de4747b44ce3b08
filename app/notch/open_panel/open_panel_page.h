#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/notch/notch_panel_state.h"

namespace nimbril {

// The pages of the open notch, in the order the first that applies is shown.
enum class OpenPanelPage { Drop, Search, QuickAdd, AllTools, Tool, Detail, Panel };

struct OpenPanelFacts {
    bool dropUnderway = false;
    // Whether the registry knows the open tool id (a page id is not a tool).
    bool toolKnown = false;
    // The open card's title and source title, when the open card is live.
    std::optional<std::string> openTitle;
    std::string openSourceTitle;
    // The open tool's own title, when the registry knows it.
    std::string toolTitle;
};

// The page the open panel shows: a drop, then the search, quick-add and All Tools pages, an open
// tool, the open card's detail, else the panel's own list. A tool id the registry no longer
// knows falls through to the detail or the list.
OpenPanelPage openPanelPage(const NotchPanelState& state, const OpenPanelFacts& facts);

// Measures a text in the band's title font, in points.
using TitleWidth = std::function<double(std::string_view)>;

// The heading beside the Back button; none on the panel's own page and while a drop is under
// way, whatever page the drop covers. An open card is headed by its
// title when that fits the band, else by its source's title.
std::optional<std::string> openHeading(const NotchPanelState& state, const OpenPanelFacts& facts,
                                       const TitleWidth& width);

}  // namespace nimbril
