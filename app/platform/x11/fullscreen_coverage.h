#pragma once
// Which screens a full-screen window covers on the desktop that is showing.

#include "app/platform/x11/pixel_geometry.h"
#include "app/platform/x11/screen_reader.h"

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

namespace nimbril {

struct TopLevelWindow {
    PixelRect frame;
    bool fullScreen = false;
    // The window manager's desktop of the window; none when it keeps none, "all" for sticky windows.
    std::optional<std::uint32_t> desktop;
};

// The desktop number that puts a window on every desktop.
inline constexpr std::uint32_t allDesktops = 0xFFFFFFFFu;

// The ids of the screens whose whole frame a full-screen window on `currentDesktop` covers.
std::set<std::uint32_t> coveredScreens(const std::vector<TopLevelWindow>& windows,
                                       const std::optional<std::uint32_t>& currentDesktop,
                                       const std::vector<X11Screen>& screens);

}  // namespace nimbril
