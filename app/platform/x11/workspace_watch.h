#pragma once
// What the window manager says about desktops and the active window, and windows coming to the top.

#include "app/base/wired.h"

namespace nimbril {

class WorkspaceWatch {
public:
    virtual ~WorkspaceWatch() = default;
    // Another desktop is showing.
    Wired<void()> onDesktopChange{"WorkspaceWatch::onDesktopChange"};
    // Another window became active; whether it belongs to this process (false when none is).
    Wired<void(bool)> onActivationChange{"WorkspaceWatch::onActivationChange"};
    // A window of another program that a window manager places was shown or restacked, and may
    // now lie above ours: windows placed by us stay on top only by rising again. Windows that
    // their programs place themselves (screen lockers, menus, other notches) are no reason.
    Wired<void()> onRestack{"WorkspaceWatch::onRestack"};
    // A window of another program was shown, hidden, moved, resized or restacked, whoever
    // placed it: what lies on the screen changed.
    Wired<void()> onWindowsChange{"WorkspaceWatch::onWindowsChange"};
    // The active window's state changed (it went full screen or left it) while it stayed active.
    Wired<void()> onActiveWindowStateChange{"WorkspaceWatch::onActiveWindowStateChange"};
};

}  // namespace nimbril
