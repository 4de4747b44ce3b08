#pragma once
// Desktop switches and activations from property changes on the root, and state changes of the
// active window from its own, read over a connection of our own whenever its socket has data.

#include "app/platform/x11/workspace_watch.h"
#include "app/platform/x11/xcb_connection.h"

#include <memory>

class QSocketNotifier;

namespace nimbril {

class X11WorkspaceWatch final : public WorkspaceWatch {
public:
    explicit X11WorkspaceWatch(std::unique_ptr<XcbConnection> connection);
    ~X11WorkspaceWatch() override;

private:
    void readEvents();
    // Whether `active`, the window manager's active window, is ours; with none, whether the
    // keyboard is on a window of ours.
    bool activeIsOurs(xcb_window_t active);
    // Follows the state of `window` from now on, and no longer that of the one before.
    void watchActive(xcb_window_t window);

    std::unique_ptr<XcbConnection> m_connection;
    xcb_atom_t m_currentDesktop;
    xcb_atom_t m_activeWindow;
    xcb_atom_t m_windowState;
    xcb_window_t m_watched = XCB_NONE;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

}  // namespace nimbril
