#pragma once

#include "app/notch/notch_coordinator.h"
#include "app/platform/x11/fullscreen_reader.h"
#include "app/platform/x11/screen_reader.h"

namespace nimbril {

// The screens a full-screen window covers, read afresh from the server on every question: the
// check runs only when the desktop or the active window changed.
class ReaderFullscreenSpaces final : public FullscreenSpaces {
public:
    ReaderFullscreenSpaces(ScreenReader& screens, FullscreenReader& windows) : m_screens(screens), m_windows(windows) {}
    std::set<std::uint32_t> displays() const override { return m_windows.fullScreenScreens(m_screens.readScreens()); }

private:
    ScreenReader& m_screens;
    FullscreenReader& m_windows;
};

}  // namespace nimbril
