#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace nimbril {

// The thirteen card layouts; the JSON form of each is its name.
enum class Layout {
    Stat,
    Progress,
    Session,
    List,
    Score,
    Countdown,
    Media,
    Meter,
    Checklist,
    Note,
    Month,
    Files,
    Clips
};

inline constexpr std::array<Layout, 13> kAllLayouts = {
    Layout::Stat,  Layout::Progress,  Layout::Session, Layout::List,  Layout::Score, Layout::Countdown, Layout::Media,
    Layout::Meter, Layout::Checklist, Layout::Note,    Layout::Month, Layout::Files, Layout::Clips};

std::string_view rawValue(Layout layout);
// The layout whose name equals `name` exactly (case-sensitive, no trimming).
std::optional<Layout> layoutFromName(std::string_view name);

}  // namespace nimbril
