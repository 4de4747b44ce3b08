#pragma once
// What the window manager says about desktops and the active window.

#include "app/base/wired.h"

namespace nimbril {

class WorkspaceWatch {
public:
    virtual ~WorkspaceWatch() = default;
    // Another desktop is showing.
    Wired<void()> onDesktopChanged{"WorkspaceWatch::onDesktopChanged"};
    // Another window became active; whether it belongs to this process (false when none is).
    Wired<void(bool)> onActivationChanged{"WorkspaceWatch::onActivationChanged"};
};

}  // namespace nimbril
