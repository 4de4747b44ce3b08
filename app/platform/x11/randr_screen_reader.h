#pragma once
// The screens from RandR's monitors (id = the monitor's first output), from Xinerama where that
// knows more screens (several X screens joined, where RandR sees only the first), else the root
// window as one screen.

#include "app/platform/x11/screen_reader.h"
#include "app/platform/x11/xcb_connection.h"

namespace nimbril {

class RandrScreenReader final : public ScreenReader {
public:
    explicit RandrScreenReader(XcbConnection& connection) : m_connection(connection) {}
    std::vector<X11Screen> readScreens() override;

private:
    std::vector<X11Screen> monitors();
    std::string outputName(std::uint32_t output);
    std::vector<X11Screen> xineramaScreens();
    std::vector<X11Screen> rootScreen();
    std::optional<PixelRect> desktopWorkArea();

    XcbConnection& m_connection;
};

}  // namespace nimbril
