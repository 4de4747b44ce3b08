#pragma once
// Remembers the person's window before the notch takes the keyboard and hands the keyboard back.
// With a window manager the hand-back asks it to activate the window, without one it sets the
// input focus directly.

#include "app/platform/x11/focus_keeper.h"
#include "app/platform/x11/focus_memory.h"
#include "app/platform/x11/xcb_connection.h"

namespace nimbril {

class X11FocusKeeper final : public FocusKeeper {
public:
    explicit X11FocusKeeper(XcbConnection& connection) : m_connection(connection) {}
    void take(std::uint32_t window) override;
    void handBack() override;

private:
    void remember();
    bool hasWindowManager();

    XcbConnection& m_connection;
    FocusMemory m_memory;
};

}  // namespace nimbril
