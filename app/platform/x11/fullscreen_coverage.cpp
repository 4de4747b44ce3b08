#include "app/platform/x11/fullscreen_coverage.h"

namespace nimbril {

namespace {

bool onCurrentDesktop(const TopLevelWindow& window, const std::optional<std::uint32_t>& currentDesktop) {
    if (!window.desktop || !currentDesktop) return true;
    return *window.desktop == allDesktops || *window.desktop == *currentDesktop;
}

}  // namespace

std::set<std::uint32_t> coveredScreens(const std::vector<TopLevelWindow>& windows,
                                       const std::optional<std::uint32_t>& currentDesktop,
                                       const std::vector<X11Screen>& screens) {
    std::set<std::uint32_t> covered;
    for (const auto& window : windows) {
        if (!window.fullScreen || !onCurrentDesktop(window, currentDesktop)) continue;
        for (const auto& screen : screens)
            if (window.frame.contains(screen.frame)) covered.insert(screen.id);
    }
    return covered;
}

}  // namespace nimbril
