#pragma once
// Full-screen windows from the window manager's client list, or, without one, from the root's
// mapped top-level windows, each with its state and desktop hints.

#include "app/platform/x11/fullscreen_coverage.h"
#include "app/platform/x11/fullscreen_reader.h"
#include "app/platform/x11/xcb_connection.h"

namespace nimbril {

class EwmhFullscreenReader final : public FullscreenReader {
public:
    explicit EwmhFullscreenReader(XcbConnection& connection) : m_connection(connection) {}
    std::set<std::uint32_t> fullScreenScreens(const std::vector<X11Screen>& screens) override;

private:
    std::vector<xcb_window_t> candidates();
    std::optional<TopLevelWindow> describe(xcb_window_t window);

    XcbConnection& m_connection;
};

}  // namespace nimbril
