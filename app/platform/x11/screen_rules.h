#pragma once
// How the X server's answers become screens: which outputs are built in, the ids of screens that
// only Xinerama describes, and each screen's work area.

#include "app/platform/x11/pixel_geometry.h"
#include "app/platform/x11/screen_reader.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace nimbril {

// Laptop panels: eDP, LVDS and DSI connectors, whatever the driver appends ("eDP-1", "LVDS1").
bool isBuiltInOutput(std::string_view outputName);

// The id of a monitor that shows no output (one the desktop defined over part of another), from
// its name atom: non-zero, and apart from output ids and Xinerama ids by its top bits.
std::uint32_t virtualMonitorId(std::uint32_t nameAtom);

// A stable, non-zero id for the screen at `index` of the Xinerama list. The top bits are set, which
// no X resource id has, so these never meet an output's id.
std::uint32_t xineramaScreenId(std::size_t index);

// The desktop's work area spans every screen; a screen's own is the part on that screen. Without
// one, or when it misses the screen, the whole frame.
PixelRect workAreaWithin(const PixelRect& frame, const std::optional<PixelRect>& desktopWorkArea);

// Screens that show the same picture (mirrored outputs) as one: the first of them. A notch on top
// of a notch would show twice as dark and take clicks twice.
std::vector<X11Screen> withoutMirrors(std::vector<X11Screen> screens);

}  // namespace nimbril
