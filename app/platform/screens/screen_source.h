#pragma once

#include "app/platform/screens/screen_rect.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace nimbril {

// One screen as the notch measures it.
struct ScreenInfo {
    // The key of every per-screen table; stable while the screen stays connected, never 0.
    std::uint32_t id = 0;
    Rect frame;         // the whole screen
    Rect visibleFrame;  // the work area: the frame less the desktop's panels and docks
    // The camera housing at the top edge; none on a screen without one, which is every
    // screen a Linux desktop reports.
    std::optional<Size> notchSize;
    bool builtIn = false;

    friend bool operator==(const ScreenInfo&, const ScreenInfo&) = default;
};

// The screens of the desktop, in the system's order (the primary screen first).
class ScreenSource {
public:
    using Changed = std::function<void()>;

    virtual ~ScreenSource() = default;
    virtual std::vector<ScreenInfo> screens() const = 0;
    // `changed` runs on the main thread after screens come, go or change; a later call
    // replaces it.
    virtual void observe(Changed changed) = 0;
};

// Which of `frames` holds `point`: the first one holding it with its left and bottom edges
// inside and its right and top edges outside (one side of every shared edge belongs to each
// screen); failing that the first one holding it with every edge inside, so a pointer resting
// on the top or right edge of the desktop still finds its screen; else none.
std::optional<std::size_t> screenIndexContaining(Point point, const std::vector<Rect>& frames);

// Screens that change only when told; tests and offline renders use it.
class FakeScreenSource final : public ScreenSource {
public:
    explicit FakeScreenSource(std::vector<ScreenInfo> screens = {}) : m_screens(std::move(screens)) {}
    std::vector<ScreenInfo> screens() const override { return m_screens; }
    void observe(Changed changed) override { m_changed = std::move(changed); }
    void set(std::vector<ScreenInfo> screens);

private:
    std::vector<ScreenInfo> m_screens;
    Changed m_changed;
};

}  // namespace nimbril
