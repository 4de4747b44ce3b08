#pragma once
// The screens the X server shows, as plain records.

#include "app/platform/x11/pixel_geometry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace nimbril {

struct X11Screen {
    // Never 0: the key of every per-screen table, so two screens never share one.
    std::uint32_t id = 0;
    std::string name;
    PixelRect frame;
    // The frame less the panels and docks the desktop reserves.
    PixelRect workArea;
    bool builtIn = false;
    friend bool operator==(const X11Screen&, const X11Screen&) = default;
};

class ScreenReader {
public:
    virtual ~ScreenReader() = default;
    // In the server's order; the first is the primary one where the server names one.
    virtual std::vector<X11Screen> readScreens() = 0;
};

}  // namespace nimbril
